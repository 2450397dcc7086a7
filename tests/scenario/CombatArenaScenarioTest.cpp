// A drawn monster sent into the test arena from the real content: at rest it turns to the closest target and
// throws until the targets are hurt; steering moves it and stops the throwing; the play camera follows it.
#include <functional>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/Resources.h"
#include "engine/platform/SdlGamepads.h"
#include "engine/platform/VirtualGamepad.h"
#include "game/combat/CameraController.h"
#include "game/combat/JoystickKnob.h"
#include "game/combat/ZelvoJoystick.h"
#include "game/drawing/DrawPoint.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

GameObject* FromContent(const std::string& path) {
  GameObject* t = Resources::LoadTemplate(path);
  return t ? Instantiate(t) : nullptr;
}

TEST(ArenaScenario, SentMonsterFightsTheClosestTargetWhileStillAndStopsWhenSteered) {
  CombatWorld w;
  GameObject* arena = FromContent("prefabs/combat/TestArena");
  GameObject* rig = FromContent("prefabs/combat/CameraRig");
  ASSERT_TRUE(arena && rig);
  std::vector<Ref<Stickman>> targets;
  for (const char* name : {"TargetA", "TargetB", "TargetC"})
    targets.push_back(arena->transform()->Find(std::string("Targets/") + name)->GetComponent<Stickman>());
  ASSERT_TRUE(targets[0] && targets[1] && targets[2]);
  w.enemies = targets;

  // The player control: a modelling zone with a fighter copied from the template, and the ground fighter.
  GameObject* fighterTemplate = Resources::LoadTemplate("prefabs/combat/MonsterFighter");
  ASSERT_NE(fighterTemplate, nullptr);
  GameObject* ground = Instantiate(fighterTemplate);
  ground->transform()->setPosition({0, 0.45f, 0});
  GameObject* zone = GameObject::Create("ModelingZone");
  zone->transform()->setPosition({0, 50, 0});
  GameObject* control = GameObject::Create("CharacterManager");
  control->SetActive(false);
  auto* cm = control->AddComponent<CharacterManager>();
  cm->defenderPrefabs = {fighterTemplate->GetComponent<StickmanDefender>()};
  cm->modelingZone = zone->transform();
  cm->currentGroundDefender = ground->GetComponent<StickmanDefender>();
  control->SetActive(true);
  ASSERT_NE(cm->currentDefender.get(), nullptr);

  // "Draw" a body part onto the modelling-zone fighter's torso.
  Transform* torso = cm->currentDefender->attachPoints[1]->transform();
  GameObject* part = GameObject::Create("DrawnTorso", torso);
  CombatWorld::Body(part, Color(0.2f, 0.5f, 1, 1));
  w.Steps(2);

  cm->SendCharacter(false);
  StickmanDefender* monster = cm->currentGroundDefender.get();
  ASSERT_NE(monster, nullptr);
  EXPECT_TRUE(part->transform()->IsChildOf(monster->transform())) << "the drawn parts go into play";
  EXPECT_FALSE(monster->rb->isKinematic);

  auto* controller = CameraController::get();
  ASSERT_NE(controller, nullptr);
  auto* brain = controller->GetComponent<CameraBrain>();
  w.Seconds(1.f);
  EXPECT_EQ(brain->activeVirtualCamera(), controller->playgroundCamera.get());

  // At rest: faces the closest target (B, straight ahead along +z) and throws at it.
  Ref<Stickman> b = targets[1];
  w.Seconds(2.f);
  ASSERT_TRUE(b);
  EXPECT_EQ(monster->state.currentTargetTransform.get(), b->transform());
  EXPECT_GT(monster->transform()->forward().z, 0.99f);
  EXPECT_LT(b->health, b->maxHealth) << "the closest target is hurt";

  // Steering sideways: it moves, stops throwing, and the camera follows.
  const float healthWhenSteering = b->health;
  const Vector3 from = monster->transform()->position();
  const Vector3 camFrom = controller->transform()->position();
  cm->Move({-1, 0});
  w.Seconds(0.6f);  // throws already in the air may still land
  const float afterSettling = b ? b->health : 0.f;
  w.Seconds(1.f);
  EXPECT_LT(monster->transform()->position().x, from.x - 5.f * 1.5f + 0.3f);
  EXPECT_FALSE(monster->animator()->GetBool("IsShooting"));
  EXPECT_TRUE(monster->animator()->GetBool("IsWalking"));
  if (b) {
    EXPECT_FLOAT_EQ(b->health, afterSettling) << "no new throws while moving";
  }
  EXPECT_LE(afterSettling, healthWhenSteering);
  EXPECT_LT(controller->transform()->position().x, camFrom.x - 3.f) << "the camera follows";
}

}  // namespace
}  // namespace combat_test

namespace combat_test {
namespace {

TEST(ArenaScenario, PlayerControlAndJoystickPrefabsSteerTheSentMonster) {
  CombatWorld w;
  ASSERT_NE(FromContent("prefabs/combat/TestArena"), nullptr);
  ASSERT_NE(FromContent("prefabs/combat/Joystick"), nullptr);
  GameObject* control = FromContent("prefabs/combat/PlayerControl");
  ASSERT_NE(control, nullptr);
  auto* cm = control->GetComponent<CharacterManager>();
  ASSERT_TRUE(cm->currentDefender) << "a modelling-zone fighter from the template";
  EXPECT_TRUE(cm->currentDefender->transform()->IsChildOf(cm->modelingZone.get()));
  auto* js = GameObject::FindObjectOfType<ZelvoJoystick>();
  ASSERT_NE(js, nullptr);
  w.Steps(2);
  cm->SendCharacter(false);
  js->InitJoystick();
  StickmanDefender* monster = cm->currentGroundDefender.get();
  ASSERT_NE(monster, nullptr);
  w.Seconds(0.5f);  // lands on the arena floor
  const Vector3 from = monster->transform()->position();
  w.input.Down({270, 300});
  w.Steps(1);
  w.input.Move({370, 300});
  w.Seconds(1.f);
  EXPECT_GT(monster->transform()->position().x - from.x, 4.f) << "full deflection to the right, about 5 units a second";
  EXPECT_NEAR(monster->transform()->position().y, from.y, 0.05f) << "stays on the floor";
  w.input.Up({370, 300});
  w.Steps(2);
  const Vector3 stopped = monster->transform()->position();
  w.Seconds(0.3f);
  EXPECT_NEAR((monster->transform()->position() - stopped).magnitude(), 0.f, 0.02f);
}

}  // namespace
}  // namespace combat_test

namespace combat_test {
namespace {

// The arena with the player control and the joystick from content, a monster sent and landed.
struct SteeredArena {
  CombatWorld w;
  ZelvoJoystick* js = nullptr;
  StickmanDefender* monster = nullptr;

  SteeredArena() {
    EXPECT_NE(FromContent("prefabs/combat/TestArena"), nullptr);
    EXPECT_NE(FromContent("prefabs/combat/Joystick"), nullptr);
    GameObject* control = FromContent("prefabs/combat/PlayerControl");
    js = GameObject::FindObjectOfType<ZelvoJoystick>();
    if (!control || !js) return;
    auto* cm = control->GetComponent<CharacterManager>();
    w.Steps(2);
    cm->SendCharacter(false);
    js->InitJoystick();
    monster = cm->currentGroundDefender.get();
    w.Seconds(0.5f);  // lands on the arena floor
  }
  Vector3 position() const { return monster->transform()->position(); }
};

// Keys and the gamepad's stick push the same knob the finger drags, and the monster walks that way.
TEST(ArenaScenario, KeysAndTheGamepadStickSteerThroughTheJoystick) {
  struct Case {
    const char* what;
    std::function<void(ScriptedInput&)> press, release;
    float dx;  // the expected walking direction along x
  };
  const std::vector<Case> cases = {
      {"right arrow", [](ScriptedInput& in) { in.KeyDown(KeyCode::RightArrow); },
       [](ScriptedInput& in) { in.KeyUp(KeyCode::RightArrow); }, 1.f},
      {"A", [](ScriptedInput& in) { in.KeyDown(KeyCode::A); }, [](ScriptedInput& in) { in.KeyUp(KeyCode::A); }, -1.f},
      {"stick pushed right", [](ScriptedInput& in) { in.Stick({1, 0}); }, [](ScriptedInput& in) { in.Stick({0, 0}); },
       1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SteeredArena a;
    ASSERT_TRUE(a.js && a.monster);
    const Vector3 from = a.position();
    c.press(a.w.input);
    a.w.Steps(2);
    EXPECT_NEAR(a.js->joystick->value().x, c.dx, 1e-4f) << "the knob is pushed as far as a finger would";
    EXPECT_TRUE(a.js->steering);
    a.w.Seconds(1.f);
    EXPECT_GT((a.position().x - from.x) * c.dx, 4.f) << "full deflection, about 5 units a second";
    c.release(a.w.input);
    a.w.Steps(2);
    EXPECT_EQ(a.js->joystick->value(), Vector2::zero()) << "released: back to neutral";
    const Vector3 stopped = a.position();
    a.w.Seconds(0.3f);
    EXPECT_NEAR((a.position() - stopped).magnitude(), 0.f, 0.02f);
  }
}

// A pad plugged in (SDL's virtual joystick) steers through the game-controller API and the same knob.
TEST(ArenaScenario, AVirtualGamepadsStickSteersThroughTheJoystick) {
  VirtualGamepad pad;
  if (!pad.ok()) GTEST_SKIP() << "SDL has no virtual joysticks here";
  SteeredArena a;
  ASSERT_TRUE(a.js && a.monster);
  SdlGamepads pads;
  a.w.rt->input().AddSource(&pads);
  const Vector3 from = a.position();
  pad.SetStick({1, 0});
  a.w.Steps(2);
  EXPECT_NEAR(a.js->joystick->value().x, 1.f, 1e-3f);
  a.w.Seconds(1.f);
  EXPECT_GT(a.position().x - from.x, 4.f);
  pad.SetStick({0, 0});
  a.w.Steps(2);
  EXPECT_EQ(a.js->joystick->value(), Vector2::zero());
  a.w.rt->input().RemoveSource(&pads);
}

// A second finger on the screen never takes the joystick from the finger that holds it, nor keeps it once
// that finger lifts.
TEST(ArenaScenario, ASecondFingerNeverStealsTheJoystick) {
  SteeredArena a;
  ASSERT_TRUE(a.js && a.monster);
  const Vector3 from = a.position();
  a.w.input.Down({270, 300}, 0);
  a.w.Steps(1);
  a.w.input.Move({370, 300}, 0);
  a.w.Steps(2);
  a.w.input.Down({400, 600}, 1);
  a.w.Steps(1);
  a.w.input.Move({100, 600}, 1);  // far to the left
  a.w.Seconds(1.f);
  EXPECT_GT(a.js->joystick->value().x, 0.9f) << "the knob stays with the first finger";
  EXPECT_GT(a.position().x - from.x, 4.f);

  a.w.input.Up({370, 300}, 0);
  a.w.Steps(2);
  a.w.input.Move({120, 620}, 1);
  a.w.Steps(2);
  EXPECT_FALSE(a.js->dragging) << "the second finger does not pick the knob up";
  EXPECT_EQ(a.js->joystick->value(), Vector2::zero());
  const Vector3 stopped = a.position();
  a.w.Seconds(0.3f);
  EXPECT_NEAR((a.position() - stopped).magnitude(), 0.f, 0.02f);
  a.w.input.Up({120, 620}, 1);
  a.w.Steps(1);
}

// The knob held by a finger that is not the primary pointer (the mouse's button was down first): a tap of
// the primary pointer elsewhere neither drops the knob nor moves it.
TEST(ArenaScenario, ATapOfThePrimaryPointerLeavesTheKnobWithItsFinger) {
  SteeredArena a;
  ASSERT_TRUE(a.js && a.monster);
  a.w.input.Down({270, 300}, 1);
  a.w.Steps(1);
  a.w.input.Move({370, 300}, 1);
  a.w.Steps(2);
  ASSERT_TRUE(a.js->dragging);
  a.w.input.Tap({100, 700}, 0);
  a.w.Steps(3);
  EXPECT_TRUE(a.js->dragging);
  EXPECT_GT(a.js->joystick->value().x, 0.9f);
  const Vector3 from = a.position();
  a.w.Seconds(0.5f);
  EXPECT_GT(a.position().x - from.x, 2.f) << "still walking right";
  a.w.input.Up({370, 300}, 1);
  a.w.Steps(2);
  EXPECT_FALSE(a.js->dragging);
}

}  // namespace
}  // namespace combat_test
