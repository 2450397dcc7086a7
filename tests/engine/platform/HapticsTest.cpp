/*
 * Checks that haptic plays are recorded and passed on to a device, depending on whether haptics
 * are enabled, whether recording is on and whether a device is set. The static Haptics calls act
 * on the current Runtime, so the tests that play something create one first. The last test needs
 * no Runtime and looks only at the name and pulse of the kinds.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using engine::HapticKind;
using engine::Haptics;
using engine::Runtime;

namespace {

struct CountingDevice : engine::HapticsDevice {
  // Borrowed from the test, because the device itself is handed over to Haptics. The vector must
  // live until the last Play.
  std::vector<HapticKind>* played;
  explicit CountingDevice(std::vector<HapticKind>* p) : played(p) {}
  void Play(HapticKind kind) override { played->push_back(kind); }
};

TEST(Haptics, RecordsAndPlaysOnTheDeviceWhileEnabled) {
  Runtime rt;
  std::vector<HapticKind> felt;
  EXPECT_TRUE(Haptics::recording());  // headless
  EXPECT_EQ(Haptics::device(), nullptr);
  Haptics::Play(HapticKind::Light);  // no device: recorded only
  Haptics::SetDevice(std::make_unique<CountingDevice>(&felt));
  Haptics::Play(HapticKind::Heavy);
  Haptics::SetEnabled(false);
  Haptics::Play(HapticKind::Failure);  // the player turned vibration off
  Haptics::SetEnabled(true);
  Haptics::Play(HapticKind::Success);
  // Failure is in neither list, since disabling stops both recording and the device. Light is only
  // here, as it came before the device was set.
  EXPECT_EQ(Haptics::recorded(), (std::vector{HapticKind::Light, HapticKind::Heavy, HapticKind::Success}));
  EXPECT_EQ(felt, (std::vector{HapticKind::Heavy, HapticKind::Success}));
  // Turning recording off leaves the device alone: Medium is still felt but not listed.
  Haptics::SetRecording(false);
  Haptics::ClearRecorded();
  Haptics::Play(HapticKind::Medium);
  EXPECT_TRUE(Haptics::recorded().empty());
  EXPECT_EQ(felt.back(), HapticKind::Medium);
}

TEST(Haptics, StateBelongsToOneRuntime) {
  {
    Runtime rt;
    // Left disabled on purpose of the check below: the next Runtime must start enabled again.
    Haptics::SetEnabled(false);
    Haptics::Play(HapticKind::Light);
  }
  Runtime rt;
  EXPECT_TRUE(Haptics::enabled());
  Haptics::Play(HapticKind::Medium);
  EXPECT_EQ(Haptics::recorded(), std::vector{HapticKind::Medium});
  engine::RuntimeOptions windowed;
  windowed.headless = false;
  // Created while rt still exists. The newest Runtime is the current one, and its list starts
  // empty although rt has recorded Medium.
  Runtime live(windowed);
  EXPECT_FALSE(Haptics::recording());
  Haptics::Play(HapticKind::Heavy);
  EXPECT_TRUE(Haptics::recorded().empty());
}

TEST(Haptics, EveryKindHasANameAndAPulse) {
  for (HapticKind k : {HapticKind::Light, HapticKind::Medium, HapticKind::Heavy, HapticKind::Success,
                       HapticKind::Failure}) {
    EXPECT_STRNE(engine::HapticKindName(k), "?");
    engine::HapticPulse p = engine::PulseOf(k);
    EXPECT_GT(p.milliseconds, 0u);
    // At least one motor has to run, and neither may go beyond full strength, 1.
    EXPECT_GT(p.lowMotor + p.highMotor, 0.f);
    EXPECT_LE(std::max(p.lowMotor, p.highMotor), 1.f);
  }
  EXPECT_LT(engine::PulseOf(HapticKind::Light).highMotor, engine::PulseOf(HapticKind::Heavy).highMotor);
}

}  // namespace
