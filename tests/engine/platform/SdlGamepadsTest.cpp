// Gamepads through SDL's game-controller API, driven by a virtual pad: attaching opens it, the left stick
// arrives with y up and only when it moves, A/B/Start arrive as key presses and releases, detaching lets go.
#include "engine/platform/SdlGamepads.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/SdlGamepadRumble.h"
#include "engine/platform/VirtualGamepad.h"

namespace {

using engine::InputEvents;
using engine::KeyCode;
using engine::Vector2;

TEST(SdlGamepads, AVirtualPadSteersAndPressesUntilItIsDetached) {
  auto pad = std::make_unique<engine::VirtualGamepad>();
  if (!pad->ok()) GTEST_SKIP() << "SDL has no virtual joysticks here";
  engine::SdlGamepads pads;
  InputEvents first;
  pads.Poll(first);
  ASSERT_EQ(pads.count(), 1);
  EXPECT_FALSE(first.hasStick) << "a resting stick says nothing";
  EXPECT_TRUE(first.keys.empty());

  struct Step {
    const char* what;
    Vector2 stick;
    bool start;
    bool expectStick;
    Vector2 expected;
    std::vector<std::pair<KeyCode, bool>> keys;
  };
  const std::vector<Step> steps = {
      {"pushed right", {1, 0}, false, true, {1, 0}, {}},
      {"held there: no news", {1, 0}, false, false, {}, {}},
      {"pushed up is y up", {0, 1}, false, true, {0, 1}, {}},
      {"Start pressed", {0, 1}, true, false, {}, {{KeyCode::GamepadStart, true}}},
      {"Start released, stick back", {0, 0}, false, true, {0, 0}, {{KeyCode::GamepadStart, false}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    pad->SetStick(s.stick);
    pad->SetButton(KeyCode::GamepadStart, s.start);
    InputEvents out;
    pads.Poll(out);
    EXPECT_EQ(out.hasStick, s.expectStick);
    if (s.expectStick) {
      EXPECT_NEAR(out.stick.x, s.expected.x, 1e-3f);
      EXPECT_NEAR(out.stick.y, s.expected.y, 1e-3f);
    }
    ASSERT_EQ(out.keys.size(), s.keys.size());
    for (size_t i = 0; i < s.keys.size(); ++i) {
      EXPECT_EQ(out.keys[i].key, s.keys[i].first);
      EXPECT_EQ(out.keys[i].down, s.keys[i].second);
    }
  }

  // Unplugged with the stick pushed and A held: the pad's input lets go.
  pad->SetStick({-1, 0});
  pad->SetButton(KeyCode::GamepadA, true);
  InputEvents held;
  pads.Poll(held);
  ASSERT_EQ(held.keys.size(), 1u);
  pad.reset();
  InputEvents gone;
  pads.Poll(gone);
  EXPECT_EQ(pads.count(), 0);
  EXPECT_TRUE(gone.hasStick);
  EXPECT_EQ(gone.stick, Vector2::zero());
  ASSERT_EQ(gone.keys.size(), 1u);
  EXPECT_EQ(gone.keys[0].key, KeyCode::GamepadA);
  EXPECT_FALSE(gone.keys[0].down);
}

// The game's haptics rumble an open pad, harder for heavier kinds, and not at all with vibration off.
TEST(SdlGamepads, HapticsRumbleTheOpenPadScaledByKind) {
  engine::Runtime rt;
  using engine::HapticKind;
  using engine::Haptics;
  Haptics::SetDevice(std::make_unique<engine::SdlGamepadRumble>());
  Haptics::Play(HapticKind::Heavy);  // no pad open yet: nothing to feel, nothing breaks
  engine::VirtualGamepad pad;
  if (!pad.ok()) GTEST_SKIP() << "SDL has no virtual joysticks here";
  EXPECT_TRUE(pad.rumbles().empty()) << "a pad the game has not opened is left alone";
  engine::SdlGamepads pads;
  InputEvents opened;
  pads.Poll(opened);
  ASSERT_EQ(pads.count(), 1);

  Haptics::Play(HapticKind::Light);
  Haptics::Play(HapticKind::Heavy);
  Haptics::SetEnabled(false);
  Haptics::Play(HapticKind::Failure);  // vibration off in the settings
  Haptics::SetEnabled(true);
  ASSERT_EQ(pad.rumbles().size(), 2u);
  const auto& light = pad.rumbles()[0];
  const auto& heavy = pad.rumbles()[1];
  const engine::HapticPulse want = engine::PulseOf(HapticKind::Heavy);
  EXPECT_NEAR(heavy.low / 65535.f, want.lowMotor, 1e-3f);
  EXPECT_NEAR(heavy.high / 65535.f, want.highMotor, 1e-3f);
  EXPECT_LT(light.low, heavy.low);
  EXPECT_LT(light.high, heavy.high);
}

}  // namespace
