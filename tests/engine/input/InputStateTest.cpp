// The frame's input from raw pointer events: touch phases frame by frame, several fingers by their ids, and the
// primary pointer read as the mouse's left button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using engine::InputState;
using engine::PointerEvent;
using engine::TouchPhase;
using engine::Vector2;

namespace {

using Type = PointerEvent::Type;

// A frame: the events queued before it, then the touches expected in it as "id:phase" in order.
struct Frame {
  std::vector<PointerEvent> events;
  std::vector<std::string> touches;
};

const char* Name(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  // Reached only by a value outside the listed phases. The switch has no default, so a compiler
  // can warn when a new phase is not handled.
  return "?";
}

// Keeps the order in which InputState lists the touches, so comparing the result checks their
// order as well as their phases.
std::vector<std::string> Touches(const InputState& in) {
  std::vector<std::string> out;
  for (const auto& t : in.touches()) out.push_back(std::to_string(t.fingerId) + ":" + Name(t.phase));
  return out;
}

// Cases where the place does not matter leave it at (10, 10). An Up without coordinates therefore
// reports that point, even for a finger that landed elsewhere.
PointerEvent E(Type type, int id, float x = 10, float y = 10) { return PointerEvent{type, id, Vector2(x, y)}; }

struct Script {
  const char* name;
  std::vector<Frame> frames;
};

class TouchPhases : public ::testing::TestWithParam<Script> {};

TEST_P(TouchPhases, FollowTheEventsOnePhaseChangePerFingerAndFrame) {
  // One InputState serves the whole script, so each frame's touches depend on the frames before
  // it.
  InputState in;
  int frame = 0;
  for (const Frame& f : GetParam().frames) {
    // Events go in before Sample, which turns what is queued into this frame's touches.
    for (const PointerEvent& e : f.events) in.Queue(e);
    in.Sample(static_cast<unsigned long long>(frame), frame / 60.0, 1.f / 60.f);
    // The whole list has to match, so an empty expectation proves that an ended touch has gone.
    EXPECT_EQ(Touches(in), f.touches) << GetParam().name << ", frame " << frame;
    ++frame;
  }
}

// Each inner pair is one frame: its events, then its touches. When a finger goes down and up in
// one frame the Up is held over: frame 0 shows Began, frame 1 Ended, frame 2 nothing. The lambda
// names tests by index because test names allow no spaces or punctuation, which the script names
// contain.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TouchPhases,
    ::testing::Values(
        Script{"tap held, moved, still, lifted",
               {{{E(Type::Down, 0)}, {"0:Began"}},
                {{}, {"0:Stationary"}},
                {{E(Type::Move, 0, 20, 10)}, {"0:Moved"}},
                {{E(Type::Move, 0, 20, 10)}, {"0:Stationary"}},  // a move to where it is does not move it
                {{E(Type::Up, 0, 20, 10)}, {"0:Ended"}},
                {{}, {}}}},
        Script{"down and up in one frame: Began, then Ended the frame after",
               {{{E(Type::Down, 0), E(Type::Up, 0)}, {"0:Began"}}, {{}, {"0:Ended"}}, {{}, {}}}},
        Script{"cancel ends as Canceled",
               {{{E(Type::Down, 0)}, {"0:Began"}}, {{E(Type::Cancel, 0)}, {"0:Canceled"}}, {{}, {}}}},
        Script{"two fingers keep their ids while one lifts",
               {{{E(Type::Down, 0), E(Type::Down, 3, 50, 50)}, {"0:Began", "3:Began"}},
                {{E(Type::Move, 3, 60, 50)}, {"0:Stationary", "3:Moved"}},
                {{E(Type::Up, 0)}, {"0:Ended", "3:Stationary"}},
                {{E(Type::Down, 1, 5, 5)}, {"3:Stationary", "1:Began"}},
                {{E(Type::Up, 3), E(Type::Up, 1)}, {"3:Ended", "1:Ended"}},
                {{}, {}}}},
        Script{"a finger lifted and put down again in one frame comes back the frame after",
               {{{E(Type::Down, 2)}, {"2:Began"}},
                {{E(Type::Up, 2), E(Type::Down, 2)}, {"2:Ended"}},
                {{}, {"2:Began"}},
                {{}, {"2:Stationary"}}}},
        Script{"moves and ups of a finger that is not down are ignored",
               {{{E(Type::Move, 4), E(Type::Up, 4)}, {}}, {{}, {}}}}),
    [](const auto& info) { return "Script" + std::to_string(info.index); });

TEST(MouseAsFinger, ThePrimaryPointerIsTheLeftButtonAndOtherFingersAreNot) {
  InputState in;
  // The lambda keeps its own frame counter, hence mutable. Sample gets the current number and the
  // comma operator then raises it, so the first call is frame 0 at time 0.
  auto sample = [&in, frame = 0ull]() mutable { in.Sample(frame, frame / 60.0, 1.f / 60.f), ++frame; };

  in.Queue(E(Type::Down, 5, 300, 300));  // a second finger first: not the mouse
  sample();
  // Finger 5 landed first, yet the button stays up: the mouse goes with pointer id 0, not with the
  // order of landing.
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButtonDown(0));

  in.Queue(E(Type::Down, 0, 40, 80));
  sample();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.mousePosition(), Vector2(40, 80));
  EXPECT_EQ(in.touchCount(), 2);

  in.Queue(E(Type::Move, 0, 45, 90));
  in.Queue(E(Type::Move, 5, 310, 300));
  sample();
  EXPECT_FALSE(in.GetMouseButtonDown(0)) << "down only in the frame it began";
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.mousePosition(), Vector2(45, 90)) << "the mouse follows the primary pointer, not the other finger";
  // Index 1 is finger 0, since finger 5 landed earlier and holds index 0. It moved from (40, 80)
  // to (45, 90), which gives (5, 10).
  EXPECT_EQ(in.GetTouch(1).deltaPosition, Vector2(5, 10));

  in.Queue(E(Type::Up, 0, 50, 90));
  sample();
  // In the frame of the release the button already reads as not held, and the position is that of
  // the Up event.
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_EQ(in.mousePosition(), Vector2(50, 90));

  sample();
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_EQ(in.touchCount(), 1) << "the other finger is still down";
  EXPECT_EQ(in.GetTouch(0).fingerId, 5);
}

}  // namespace

namespace {

using engine::KeyCode;

// Steering: the keys held and the stick's last place, and the direction the game steers by.
struct SteerCase {
  const char* what;
  std::vector<KeyCode> held;
  // When false, no stick event is sent at all, which differs from a stick reported at (0, 0).
  bool stickMoved;
  Vector2 stick;
  Vector2 expected;
};

TEST(Steer, KeysAndTheStickGiveOneDirection) {
  // 1/√2, each component of a unit vector at 45 degrees. Up and right together give (1, 1),
  // brought back to length 1 as (d, d).
  const float d = 0.70710678f;
  // The stick cases fit a dead zone of 0.2 with the remaining travel stretched over 0 to 1. (0.15,
  // 0.1) has a length of about 0.18 and gives nothing, while 0.6 gives (0.6 - 0.2) / (1 - 0.2) =
  // 0.5. (1, 1) is about 1.41 long and is cut to length 1.
  const std::vector<SteerCase> cases = {
      {"nothing held", {}, false, {}, {0, 0}},
      {"right arrow", {KeyCode::RightArrow}, false, {}, {1, 0}},
      {"A is left", {KeyCode::A}, false, {}, {-1, 0}},
      {"W is up", {KeyCode::W}, false, {}, {0, 1}},
      {"S is down", {KeyCode::S}, false, {}, {0, -1}},
      {"a diagonal is no faster", {KeyCode::UpArrow, KeyCode::D}, false, {}, {d, d}},
      {"opposite keys cancel", {KeyCode::LeftArrow, KeyCode::RightArrow}, false, {}, {0, 0}},
      {"arrow and letter for one side count once", {KeyCode::LeftArrow, KeyCode::A}, false, {}, {-1, 0}},
      {"stick at the rim", {}, true, {0, -1}, {0, -1}},
      {"stick inside the dead zone", {}, true, {0.15f, 0.1f}, {0, 0}},
      {"stick halfway past the dead zone", {}, true, {0.6f, 0}, {0.5f, 0}},
      {"stick beyond the rim is clamped", {}, true, {1, 1}, {d, d}},
      {"held keys win over the stick", {KeyCode::D}, true, {0, -1}, {1, 0}},
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new state and script for each case, so no key or stick position carries over from the one
    // before.
    InputState in;
    engine::ScriptedInput script;
    for (KeyCode k : c.held) script.KeyDown(k);
    if (c.stickMoved) script.Stick(c.stick);
    in.AddSource(&script);
    in.Sample(0, 0, 1.f / 60.f);
    in.Sample(1, 1 / 60.0, 1.f / 60.f);  // the stick stays where it was last reported
    // The tolerance absorbs the rounding in d and in the scaled stick values.
    EXPECT_NEAR(in.steer().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(in.steer().y, c.expected.y, 1e-4f);
  }
}

}  // namespace

// The hints follow the last press: each step's input in its own frame, then the device expected after it.
TEST(LastDevice, FollowsTheLastPressNotReleasesOrAStickAtRest) {
  using engine::InputDevice;
  // One state and one script last through all the steps, so each expected device also depends on
  // the earlier steps.
  InputState in;
  // Before any input arrives the device is Touch.
  EXPECT_EQ(in.lastDevice(), InputDevice::Touch);
  engine::ScriptedInput script;
  in.AddSource(&script);
  struct Step {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*act)(engine::ScriptedInput&);
    InputDevice expected;
  };
  // The order carries the test. A small stick movement leaves Keyboard from the space press, and
  // releasing space leaves Gamepad from the push. The stick is never returned to rest, so escape
  // giving Keyboard shows that a stick merely held over does not take the device back. Pad A
  // arrives through KeyDown like a keyboard key, yet counts as Gamepad.
  const std::vector<Step> steps = {
      {"space down", [](engine::ScriptedInput& s) { s.KeyDown(KeyCode::Space); }, InputDevice::Keyboard},
      {"stick inside the dead zone", [](engine::ScriptedInput& s) { s.Stick({0.1f, 0}); }, InputDevice::Keyboard},
      {"stick pushed", [](engine::ScriptedInput& s) { s.Stick({0, 1}); }, InputDevice::Gamepad},
      {"space released", [](engine::ScriptedInput& s) { s.KeyUp(KeyCode::Space); }, InputDevice::Gamepad},
      {"escape down", [](engine::ScriptedInput& s) { s.KeyDown(KeyCode::Escape); }, InputDevice::Keyboard},
      {"pad A down", [](engine::ScriptedInput& s) { s.KeyDown(KeyCode::GamepadA); }, InputDevice::Gamepad},
      {"a finger lands", [](engine::ScriptedInput& s) { s.Down({10, 10}); },
       InputDevice::Touch},
  };
  unsigned long long frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Feeds the script before Sample reads it, so the step's input belongs to this very frame.
    s.act(script);
    in.Sample(frame, frame / 60.0, 1.f / 60.f);
    ++frame;
    EXPECT_EQ(in.lastDevice(), s.expected);
  }
}
