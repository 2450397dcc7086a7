/*
 * Checks the animator controllers shipped with the game and the errors given for malformed ones.
 * Shipped controllers are named by a path below the content root that the fixture's Runtime sets
 * up, and the Stickman one is played on the stick-figure rig through walking, throwing, stopping
 * and victory. Broken ones are parsed from inline JSON and must fail with the file name and the
 * JSON path. A LogCapture shows that the good run stays silent and that a missing file is
 * reported.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

namespace {
// Counts the throws of the shooting clip.
class Thrower : public Behaviour {
  ENGINE_COMPONENT(Thrower, Behaviour)
 public:
  int throws = 0;
  void DoRangedAttack() { ++throws; }
};
}  // namespace
// Without this entry the throw event would find no receiver; the count would stay 0 and the
// warning would spoil the empty log expected at the end.
ENGINE_DEFINE_COMPONENT(Thrower) { f.Method("DoRangedAttack", &Thrower::DoRangedAttack); }

TEST_F(AnimTest, EveryShippedControllerLoads) {
  namespace fs = std::filesystem;
  int checked = 0;
  // Only the folder itself is listed, not its subfolders, so clip files below animators/clips are
  // not taken for controllers.
  for (auto& e : fs::directory_iterator(Resources::ContentRoot() + "/animators")) {
    if (e.path().extension() != ".json") continue;
    // Controllers are named without the extension: Stickman.json becomes "animators/Stickman".
    std::string path = "animators/" + e.path().stem().string();
    EXPECT_NO_THROW(AnimatorController::Validate(path)) << path;
    ++checked;
  }
  // An empty folder would otherwise pass without checking anything.
  EXPECT_GE(checked, 1);
}

TEST_F(AnimTest, StickmanWalksThrowsOnItsEventAndCelebrates) {
  LogCapture log;
  GameObject* go = StickFigure();
  auto* thrower = go->AddComponent<Thrower>();
  auto* a = go->AddComponent<Animator>();
  // Named by path here, not handed over ready-made; it is loaded by the time the first frame has
  // run.
  a->controller = "animators/Stickman";
  Transform* legL = go->transform()->Find("Body/LegL");
  Transform* armL = go->transform()->Find("Body/Torso/ArmL");

  Frames(1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");
  a->SetBool("IsWalking", true);
  Frames(3);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Walk");
  EXPECT_GT(Quaternion::Angle(Quaternion::identity(), legL->localRotation()), 5.f);

  a->SetBool("IsWalking", false);
  a->SetBool("IsShooting", true);
  Frames(1);  // the walk fade has ended: straight into the throw
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Throw");
  // The throws fall at 0.3, 0.8, 1.3 and 1.8 s, four within these 2 s.
  Frames(16);  // 2 s of throwing at one throw per 0.5 s, each at 0.3 s into the swing
  EXPECT_EQ(thrower->throws, 4);
  EXPECT_GT(Quaternion::Angle(Quaternion::identity(), armL->localRotation()), 1.f);

  a->SetBool("IsShooting", false);
  // 8 frames are 1 s, time for two more throws if the clip were still playing.
  Frames(8);
  EXPECT_EQ(thrower->throws, 4);  // no throw once shooting is off
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");

  a->SetTrigger("Victory");
  a->SetBool("IsVictory", true);
  Frames(1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Victory");
  // front() is evaluated only when the check fails, so it is never called on an empty log.
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
}

TEST_F(AnimTest, BrokenControllersNameTheFileAndPath) {
  // Each case has one fault and the pointer expected for it. In the fourth, keys at 0.5 and then
  // 0.1 run backwards, and the second key, index 1, gets the blame.
  struct Case {
    const char* json;
    const char* where;
  } cases[] = {
      {R"({"states": [{"name": "A", "speeed": 1}]})", "inline.json: /states/0/speeed"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "when": ["X"]}]})",
       "inline.json: /transitions/0/to"},
      {R"({"parameters": [{"name": "F", "type": "float"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "when": ["!F"]}]})",
       "inline.json: /transitions/0/when/0"},
      {R"({"states": [{"name": "A", "clip": "C"}], "clips": {"C": {"length": 1,
           "tracks": [{"bone": "X", "rotation": [[0.5, [0, 0, 0]], [0.1, [0, 0, 0]]]}]}}})",
       "inline.json: /clips/C/tracks/0/rotation/1"},
      {R"({"states": [{"name": "A", "clip": "animators/clips/NoSuchClip"}]})", "inline.json: /states/0/clip"},
      {R"({"states": [{"name": "A", "clip": "../../etc/passwd"}]})", "inline.json: /states/0/clip"},
  };
  for (auto& c : cases) {
    try {
      Controller(c.json);
      // Reached only if the controller was accepted; a throw skips it.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const ContentError& e) {
      // rfind with position 0 matches only at the start, so the message has to open with the file
      // and path.
      EXPECT_EQ(std::string(e.what()).rfind(c.where, 0), 0u) << e.what();
    }
  }
  // A missing controller file is an error in the log, and the animator stays still.
  LogCapture log;
  auto* a = StickFigure()->AddComponent<Animator>();
  a->controller = "animators/Missing";
  // Two frames but one log entry: the failed load is not reported again on the next frame.
  Frames(2);
  ASSERT_EQ(log.entries().size(), 1u);
  const std::string& line = log.entries()[0].text;
  EXPECT_NE(line.find("animators/Missing.json: cannot open"), std::string::npos) << line;
  EXPECT_EQ(a->runtimeController(), nullptr);
}
