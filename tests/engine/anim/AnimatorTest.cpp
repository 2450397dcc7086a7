/*
 * Runs an Animator on the stick-figure rig and checks its states, bone poses, events and fades
 * against times worked out by hand. A test adds the Animator, gives it a controller parsed from
 * inline JSON, changes parameters and then steps frames; state and pose are read only after the
 * step, since that is when a parameter takes effect. Animation events travel by method name from
 * the clip to a component on the animator's own object, where ThrowRecorder notes them. The
 * expected numbers rest on the fixture's frame of 0.125 s.
 */
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

// Records the animation events it receives, with the frame and the arm's pose at that moment.
class ThrowRecorder : public Behaviour {
  ENGINE_COMPONENT(ThrowRecorder, Behaviour)
 public:
  // The frame number of each DoRangedAttack, in order of arrival.
  std::vector<uint64_t> frames;
  std::vector<int> args;
  std::vector<float> armAngles;
  // Reads the arm while the event is being handled, which shows whether the pose was applied
  // before the event fired. The path starts at this object, so the component belongs on the rig's
  // root. If the arm is not found no angle is stored, and the size check in the test catches it.
  void DoRangedAttack() {
    frames.push_back(Time::frameCount());
    if (Transform* arm = transform()->Find("Body/Torso/ArmL"))
      armAngles.push_back(Quaternion::Angle(Quaternion::identity(), arm->localRotation()));
  }
  // Receives the "int" value written in the clip's event.
  void Count(int n) { args.push_back(n); }
};
// Events find their method by these strings, which must equal the "function" names in the clips.
ENGINE_DEFINE_COMPONENT(ThrowRecorder) {
  f.Method("DoRangedAttack", &ThrowRecorder::DoRangedAttack).Method("Count", &ThrowRecorder::Count);
}

namespace {

// Every duration is 0, so a state change is complete within one frame and the tests can name the
// state after each step. No start state is given, so the first one listed, Idle, is expected. At a
// Speed of exactly 2 neither Walk nor Run leaves for the other, as both conditions are strict.
constexpr const char* kMachine = R"({
  "parameters": [
    {"name": "IsWalking", "type": "bool"}, {"name": "Jump", "type": "trigger"},
    {"name": "Speed", "type": "float", "default": 0.5}, {"name": "Mode", "type": "int"}
  ],
  "states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Run"}, {"name": "Jump"}, {"name": "Special"}],
  "transitions": [
    {"from": "Any", "to": "Jump", "when": ["Jump"], "duration": 0},
    {"from": "Jump", "to": "Idle", "when": ["!IsWalking"], "duration": 0},
    {"from": "Idle", "to": "Walk", "when": ["IsWalking"], "duration": 0},
    {"from": "Walk", "to": "Run", "when": ["IsWalking", "Speed > 2"], "duration": 0},
    {"from": "Walk", "to": "Idle", "when": ["!IsWalking"], "duration": 0},
    {"from": "Run", "to": "Walk", "when": ["Speed < 2"], "duration": 0},
    {"from": "Idle", "to": "Special", "when": ["Mode == 3"], "duration": 0},
    {"from": "Special", "to": "Idle", "when": ["Mode != 3"], "duration": 0}
  ]
})";

}  // namespace

TEST_F(AnimTest, ParametersDriveTransitions) {
  GameObject* go = StickFigure();
  auto* a = go->AddComponent<Animator>();
  a->SetController(Controller(kMachine));
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);  // declared default
  struct Step {
    const char* action;
    const char* expected;
  } steps[] = {
      {"", "Idle"},        {"walk", "Walk"},   {"fast", "Run"},   {"slow", "Walk"},   {"stop", "Idle"},
      {"mode3", "Special"}, {"mode1", "Idle"}, {"jump", "Jump"},  {"", "Idle"},       {"walk", "Walk"},
  };
  // Each row does one action and lets one frame pass; an empty action only lets the frame pass.
  // The empty row after "jump" shows Jump falling back to Idle by itself, because IsWalking is off
  // by then.
  for (auto& s : steps) {
    std::string act = s.action;
    if (act == "walk") a->SetBool("IsWalking", true);
    if (act == "stop") a->SetBool("IsWalking", false);
    if (act == "fast") a->SetFloat("Speed", 3.f);
    if (act == "slow") a->SetFloat("Speed", 1.f);
    if (act == "mode3") a->SetInteger("Mode", 3);
    if (act == "mode1") a->SetInteger("Mode", 1);
    if (act == "jump") a->SetTrigger("Jump");
    Frames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, s.expected) << "after " << act;
  }
  // The trigger was used up by the jump: back in Idle it does not fire again.
  a->SetBool("IsWalking", false);
  // The first frame takes Walk back to Idle. The others give a leftover trigger the chance to
  // fire, as the transition from Any would take it in whatever state.
  Frames(3);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
  // A trigger reset before the animator sees it does nothing.
  a->SetTrigger("Jump");
  // Set and reset happen between two frames, so no step ever sees the trigger.
  a->ResetTrigger("Jump");
  Frames(1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");
}

TEST_F(AnimTest, UnknownOrMistypedParametersWarnOnceAndAreIgnored) {
  LogCapture log;
  auto* a = StickFigure()->AddComponent<Animator>();
  a->SetController(Controller(kMachine));
  // Three writes and the read below ask for the same unknown name, yet the log may hold one line
  // for it. Reading it gives false.
  for (int i = 0; i < 3; ++i) a->SetBool("Nope", true);
  // Writing a float to a bool parameter is dropped, not converted: IsWalking still reads false at
  // the end.
  a->SetFloat("IsWalking", 1.f);
  EXPECT_FALSE(a->GetBool("Nope"));
  EXPECT_EQ(log.Count("Animator: parameter \"Nope\" does not exist on Fighter"), 1);
  EXPECT_EQ(log.Count("Animator: parameter \"IsWalking\" is not a float"), 1);
  EXPECT_FALSE(a->GetBool("IsWalking"));
}

TEST_F(AnimTest, EventsFireOncePerLoopAtTheirFrameWithThePoseInPlace) {
  GameObject* go = StickFigure();
  // The recorder sits on the same object as the animator, which is where events look for their
  // method.
  auto* rec = go->AddComponent<ThrowRecorder>();
  auto* a = go->AddComponent<Animator>();
  a->SetController(Controller(R"({
    "states": [{"name": "Throw", "clip": "Throw"}, {"name": "Once", "clip": "Once"}],
    "clips": {
      "Throw": {"length": 1, "loop": true,
                "tracks": [{"bone": "Body/Torso/ArmL", "interpolation": "linear",
                            "rotation": [[0, [0, 0, 0]], [0.5, [-90, 0, 0]], [1, [0, 0, 0]]]}],
                "events": [{"time": 0.5, "function": "DoRangedAttack"}]},
      "Once": {"length": 0.5, "events": [{"time": 0, "function": "Count", "int": 7},
                                          {"time": 0.5, "function": "Count", "int": 8}]}
    }
  })"));
  // Frames run before this point would shift the counts, so the event frames are compared relative
  // to this one.
  uint64_t start = Time::frameCount();
  Frames(24);  // three loops of 1 s
  std::vector<uint64_t> rel;
  for (auto f : rec->frames) rel.push_back(f - start);
  // At 0.125 s a frame, 0.5 s is 4 frames and a loop is 8, hence 4, 4 + 8 and 4 + 16.
  EXPECT_EQ(rel, (std::vector<uint64_t>{4, 12, 20}));  // t = 0.5, 1.5, 2.5
  ASSERT_EQ(rec->armAngles.size(), 3u);
  // The key at 0.5 s turns the arm by 90 degrees. Another angle would mean that the event fired
  // before the pose of its own moment was set.
  for (float ang : rec->armAngles) EXPECT_NEAR(ang, 90.f, 0.01f);

  // One big step across several loops still fires the event once per loop.
  rec->frames.clear();
  a->Play("Throw", 0.25f);
  a->speed = 8.f;
  // 0.25 s at speed 8 moves the clip by 2 s. Between 0.25 and 2.25 lie the event times 0.5 and 1.5
  // but not 2.5, so two calls are due from a single step.
  rt.Step(0.25f);  // 0.25 s -> 2.25 s of clip time
  EXPECT_EQ(rec->frames.size(), 2u);
  a->speed = 1.f;

  // A clip that does not loop fires its events once, including one at its very start.
  a->Play("Once");
  // 10 frames are 1.25 s, more than twice the clip's length, so a repeat would show. The event at
  // 0.5 s, the very end, must fire as well.
  Frames(10);
  EXPECT_EQ(rec->args, (std::vector<int>{7, 8}));
}

TEST_F(AnimTest, EventWithoutReceiverWarnsOnce) {
  LogCapture log;
  auto* a = StickFigure()->AddComponent<Animator>();
  a->SetController(Controller(R"({"states": [{"name": "S", "clip": "C"}],
    "clips": {"C": {"length": 0.25, "loop": true, "events": [{"time": 0.1, "function": "DoRangedAttack"}]}}})"));
  // 8 frames are 1 s, four loops of 0.25 s: the event falls due four times but warns once.
  Frames(8);
  EXPECT_EQ(log.Count("Animator: no method DoRangedAttack on Fighter for an event of clip C"), 1);
}

TEST_F(AnimTest, BonesFollowTheKeysAndUntouchedOnesKeepTheirPose) {
  GameObject* go = StickFigure();
  Transform* legL = go->transform()->Find("Body/LegL");
  Transform* body = go->transform()->Find("Body");
  Transform* head = go->transform()->Find("Body/Torso/Head");
  // Both poses are set before the animator exists. The head has no track and must keep its place;
  // the leg's track is relative, so its 10 degree turn is the base the swing is added to.
  head->setLocalPosition({0, 0.5f, 0});
  legL->setLocalRotation(Quaternion::Euler(0, 10, 0));
  auto* a = go->AddComponent<Animator>();
  a->SetController(Controller(R"({"states": [{"name": "Walk", "clip": "Walk"}],
    "clips": {"Walk": {"length": 1, "loop": true, "tracks": [
      {"bone": "Body/LegL", "relative": true, "interpolation": "linear",
       "rotation": [[0, [0, 0, 0]], [0.5, [40, 0, 0]], [1, [0, 0, 0]]]},
      {"bone": "Body", "interpolation": "linear", "position": [[0, [0, 1, 0]], [1, [0, 2, 0]]]},
      {"bone": "Body/Missing", "rotation": [[0, [0, 0, 0]]]}]}}})"));
  // A quarter second is halfway to the leg's key at 0.5 s, so 20 of 40 degrees, multiplied onto
  // the starting turn. The body has gone a quarter of the way from y 1 to y 2.
  Frames(2);  // 0.25 s
  EXPECT_LT(Quaternion::Angle(legL->localRotation(), Quaternion::Euler(0, 10, 0) * Quaternion::Euler(20, 0, 0)),
            0.01f);
  EXPECT_EQ(body->localPosition(), Vector3(0, 1.25f, 0));
  EXPECT_EQ(head->localPosition(), Vector3(0, 0.5f, 0));
  Frames(2);  // 0.5 s: the swing's peak
  EXPECT_LT(Quaternion::Angle(legL->localRotation(), Quaternion::Euler(0, 10, 0) * Quaternion::Euler(40, 0, 0)),
            0.01f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-6f);

  // Speed scales time; a time scale of zero holds the pose.
  a->speed = 2.f;
  // One frame at speed 2 is 0.25 s of a 1 s clip: 0.5 becomes 0.75.
  Frames(1);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f, 1e-6f);
  Time::setTimeScale(0.f);
  Frames(4);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f, 1e-6f);
  // Unscaled time ignores the zero time scale but not the speed, so one frame again adds 0.25. The
  // result reads 1.0 at the end of the loop, not 0.
  a->unscaledTime = true;
  Frames(1);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f, 1e-6f);

  // A bone made later is picked up (the rig may be built after the animator).
  Time::setTimeScale(1.f);
  // The name completes the path Body/Missing, which a track has pointed to since the start without
  // a bone to move.
  GameObject* late = GameObject::Create("Missing", body);
  Frames(40);
  EXPECT_EQ(late->transform()->localRotation(), Quaternion::identity());
  // A new object already has the identity rotation, so the check above proves little. Turning the
  // bone away and finding it back one frame later shows that the track now drives it.
  late->transform()->setLocalRotation(Quaternion::Euler(0, 0, 30));
  Frames(1);
  EXPECT_LT(Quaternion::Angle(late->transform()->localRotation(), Quaternion::identity()), 0.01f);
}

TEST_F(AnimTest, CrossFadeBlendsAndEndsOnTheTargetClip) {
  GameObject* go = StickFigure();
  Transform* arm = go->transform()->Find("Body/Torso/ArmR");
  auto* a = go->AddComponent<Animator>();
  a->SetController(Controller(R"({
    "parameters": [{"name": "Up", "type": "bool"}],
    "states": [{"name": "Down", "clip": "Down"}, {"name": "Raised", "clip": "Raised"}],
    "clips": {"Down": {"length": 1, "tracks": [{"bone": "Body/Torso/ArmR", "rotation": [[0, [0, 0, 0]]]}]},
              "Raised": {"length": 1, "tracks": [{"bone": "Body/Torso/ArmR", "rotation": [[0, [0, 0, 90]]]}]}},
    "transitions": [{"from": "Down", "to": "Raised", "when": ["Up"], "duration": 0.5},
                    {"from": "Raised", "to": "Down", "when": ["!Up"], "duration": 0.5}]
  })"));
  // Lets the animator settle in Down before the parameter changes.
  Frames(1);
  a->SetBool("Up", true);
  Frames(2);  // 0.25 of 0.5 s
  EXPECT_TRUE(a->IsInTransition());
  // During a fade the current state is already the target, not the one being left.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Raised");
  // Halfway through the fade the arm is halfway between 0 and 90 degrees.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), arm->localRotation()), 45.f, 0.1f);
  a->SetBool("Up", false);  // no interruption: the fade runs to its end first
  Frames(2);
  EXPECT_LT(Quaternion::Angle(arm->localRotation(), Quaternion::Euler(0, 0, 90)), 0.01f);
  EXPECT_FALSE(a->IsInTransition());
  // Up went false during the fade, but the way back starts only on this frame, after the fade has
  // ended.
  Frames(1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Down");
  // With the frame before, this is 0.625 s, enough for the 0.5 s fade back to finish.
  Frames(4);
  EXPECT_LT(Quaternion::Angle(arm->localRotation(), Quaternion::identity()), 0.01f);

  // CrossFade and Play from code.
  a->CrossFade("Raised", 0.25f);
  Frames(1);
  EXPECT_TRUE(a->IsInTransition());
  Frames(1);
  EXPECT_LT(Quaternion::Angle(arm->localRotation(), Quaternion::Euler(0, 0, 90)), 0.01f);
}
