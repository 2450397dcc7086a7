// Steering and view: the floating joystick and its knob, hold detection over enemies, and the play camera.
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/CameraController.h"
#include "game/combat/JoystickKnob.h"
#include "game/combat/ZelvoJoystick.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

// Drives touch steering end to end: scripted presses enter the world's input, the joystick turns
// them into a knob value, and the character manager carries that value to the monster, whose
// position is checked. SetUp wires this chain by hand and runs one step before the test body,
// which then calls InitJoystick to bring the joystick up. The camera test shares the fixture but
// sends the monster into play through the character manager instead. A scripted touch is read on a
// later step, so checks on its effect come after w.Steps or w.Seconds.
class Control : public ::testing::Test {
 protected:
  // Google Test builds a new fixture for each test, so no enemy, touch or camera carries over from
  // one to the next.
  CombatWorld w;
  StickmanDefender* monster = nullptr;
  CharacterManager* cm = nullptr;
  ZelvoJoystick* js = nullptr;
  JoystickKnob* knob = nullptr;
  RectTransform* container = nullptr;

  void SetUp() override {
    monster = w.Monster();
    cm = w.Control(monster);
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* box = GameObject::CreateWith<RectTransform>("Container", canvas->transform());
    container = static_cast<RectTransform*>(box->transform());
    // With both anchors in the lower left corner, anchoredPosition counts from there and can be
    // compared directly with touch points.
    container->setAnchorMin({0, 0});
    container->setAnchorMax({0, 0});
    auto* image = box->AddComponent<Image>();
    // The joystick's own images stay out of raycasts, because a press that lands on a screen image
    // taking them never starts a drag.
    image->raycastTarget = false;
    box->AddComponent<CanvasGroup>();
    GameObject* k = GameObject::CreateWith<RectTransform>("Knob", box->transform());
    k->AddComponent<Image>()->raycastTarget = false;
    knob = k->AddComponent<JoystickKnob>();
    // Knob values are the finger's offset divided by this range: 50 to the side reads as 0.5.
    knob->maxRange = 100.f;
    GameObject* j = GameObject::Create("Joystick");
    js = j->AddComponent<ZelvoJoystick>();
    js->jsContainer = image;
    js->joystick = knob;
    w.Steps(1);
  }
};

TEST_F(Control, DragMovesTheKnobAndTheMonsterAndReleaseGoesBackToRest) {
  EXPECT_FALSE(container->gameObject()->activeSelf()) << "hidden until the game starts";
  js->InitJoystick();
  EXPECT_TRUE(container->gameObject()->activeSelf());
  // The height comes to about 184.6. The release check below uses the same point, so the container
  // has to return here from wherever the finger took it.
  const Vector2 rest(270.f, 960.f / 5.2f);
  EXPECT_NEAR((container->anchoredPosition() - rest).magnitude(), 0.f, 1e-3f);

  w.input.Down({100, 300});
  w.Steps(1);
  EXPECT_TRUE(js->dragging);
  EXPECT_NEAR((container->anchoredPosition() - Vector2(100, 300)).magnitude(), 0.f, 1e-3f) << "under the finger";
  w.input.Move({150, 300});
  w.Steps(1);
  EXPECT_NEAR(knob->value().x, 0.5f, 1e-3f);
  EXPECT_NEAR(knob->value().y, 0.f, 1e-3f);
  w.input.Move({100, 600});  // beyond the range: clamped to full deflection
  w.Steps(1);
  EXPECT_NEAR(knob->value().y, 1.f, 1e-3f);
  // The finger is 300 above the container but the knob stops at its range of 100, so it sits at
  // 300 + 100 = 400.
  EXPECT_NEAR(knob->transform()->position().y, 400.f, 1e-2f);
  const Vector3 before = monster->transform()->position();
  w.Steps(5);
  // Full deflection upwards moves the monster along +z at speed 5: five steps of 0.02 s cover 0.5.
  EXPECT_NEAR(monster->transform()->position().z - before.z, 5.f * 0.02f * 5, 0.03f) << "moved every physics step";
  EXPECT_FALSE(monster->state.ableToAttack);

  w.input.Up({100, 600});
  w.Steps(1);
  EXPECT_FALSE(js->dragging);
  EXPECT_NEAR((container->anchoredPosition() - rest).magnitude(), 0.f, 1e-3f) << "back at rest the same frame";
  EXPECT_EQ(knob->value(), Vector2::zero());
  // The container and knob reset in the release frame itself; the movement state is given one more
  // step to reach zero.
  w.Steps(1);
  EXPECT_FLOAT_EQ(cm->state()._horizontalMovement, 0.f);
  EXPECT_FLOAT_EQ(cm->state()._verticalMovement, 0.f);
}

TEST_F(Control, ATouchStartingOnAnEnemyStartsTheJoystickOnlyAfterTheHold) {
  w.MainCamera();
  TestEnemy* e = w.Enemy({0, 0, 3});
  js->InitJoystick();
  const Vector2 rest = container->anchoredPosition();
  // Aims at the middle of the enemy's box collider, which is centred 0.5 above its origin, so the
  // press hits the enemy and not the space at its feet.
  const Vector2 onEnemy = w.ScreenOf(e->transform()->position() + Vector3(0, 0.5f, 0));
  w.input.Down(onEnemy);
  w.Steps(1);
  EXPECT_TRUE(js->isOverObject);
  EXPECT_FALSE(js->dragging);
  // A drift of 3 pixels must not cancel the hold. It also separates the first touch point from the
  // current one, and the last check expects the joystick at the current one.
  w.input.Move(onEnemy + Vector2(3, 0));
  w.Seconds(0.1f);
  EXPECT_FALSE(js->dragging) << "not yet held for 0.2 s";
  EXPECT_EQ(container->anchoredPosition(), rest);
  // Together with the steps above this passes 0.25 s, clear of the 0.2 s hold.
  w.Seconds(0.15f);
  EXPECT_TRUE(js->dragging);
  EXPECT_NEAR((container->anchoredPosition() - (onEnemy + Vector2(3, 0))).magnitude(), 0.f, 1e-2f);
}

// A press on a crate or grass block (the "Destroyable" layer) held still past the hold steers like one on an
// enemy: the player cannot always find bare floor to press on.
// The random box carries a world-space canvas (its icon disc) whose images take raycasts: the press lands on that
// UI, which kept the joystick from ever starting there.
TEST_F(Control, AStillPressOnADestroyableStartsTheJoystickAfterTheHold) {
  w.MainCamera();
  EventSystem::Get();
  GameObject* crate = GameObject::Create("Crate");
  crate->setLayer(LayerMask::NameToLayer("Destroyable"));
  crate->transform()->setPosition({0, 0.5f, 3});
  crate->AddComponent<BoxCollider>()->size = {1, 1, 1};
  GameObject* disc = GameObject::CreateWith<RectTransform>("Disc", crate->transform());
  disc->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  auto* discRect = static_cast<RectTransform*>(disc->transform());
  // The disc is twice as wide as the crate and shares its centre, so a press aimed at the crate's
  // centre meets the disc's image as well as the collider.
  discRect->setSizeDelta({2, 2});
  discRect->setLocalPosition({0, 0, 0});
  disc->AddComponent<Image>();  // takes raycasts, as the box's does
  js->InitJoystick();
  w.Steps(1);
  const Vector2 onCrate = w.ScreenOf({0, 0.5f, 3});
  w.input.Down(onCrate);
  w.Steps(1);
  EXPECT_TRUE(js->isOverObject);
  EXPECT_FALSE(js->dragging);
  w.Seconds(0.3f);
  EXPECT_TRUE(js->dragging) << "held past the hold";
  // The joystick started under the resting finger, so 50 pixels are about half the range; the
  // check only asks for a clear push to the right.
  w.input.Move(onCrate + Vector2(50, 0));
  w.Steps(1);
  EXPECT_GT(knob->value().x, 0.1f) << "and it steers";
}

TEST_F(Control, ATouchStartingOnTheUiNeverStartsTheJoystick) {
  EventSystem::Get();
  // Parented to the canvas beside the container, so the button is ordinary screen UI and not part
  // of the joystick.
  GameObject* button = GameObject::CreateWith<RectTransform>("Button", container->parent());
  auto* rt = static_cast<RectTransform*>(button->transform());
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0, 0});
  rt->setAnchoredPosition({100, 100});
  rt->setSizeDelta({200, 200});
  button->AddComponent<Image>();
  js->InitJoystick();
  w.Steps(1);
  w.input.Down({100, 100});
  w.Steps(1);
  w.input.Move({150, 120});
  // Far longer than the hold that frees a press on an enemy or crate: a press on screen UI stays
  // blocked however long it lasts, even when it moves.
  w.Seconds(0.5f);
  EXPECT_FALSE(js->dragging);
  EXPECT_EQ(knob->value(), Vector2::zero());
  w.input.Up({150, 120});
  w.Steps(1);
  w.input.Down({400, 600});  // the play area still works
  w.Steps(1);
  EXPECT_TRUE(js->dragging);
}

TEST_F(Control, SendingThePlayerSwitchesToThePlaygroundCameraWhoseLimitsBoxStaysTwelveBehind) {
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->setTag("MainCamera");
  camObject->AddComponent<Camera>();
  auto* brain = camObject->AddComponent<CameraBrain>();
  auto* controller = camObject->AddComponent<CameraController>();
  GameObject* menuCam = GameObject::Create("MenuCam");
  // The menu camera wins at first with 10 against 1. Sending the character lifts the play camera
  // to 11, just enough to overtake it.
  menuCam->AddComponent<VirtualCamera>()->priority = 10;
  GameObject* playCam = GameObject::Create("PlaygroundCam");
  auto* play = playCam->AddComponent<VirtualCamera>();
  play->priority = 1;
  play->followOffset = {0, 6, -10};
  GameObject* limits = GameObject::Create("CameraLimits");
  limits->AddComponent<BoxCollider>()->isTrigger = true;
  // The x of 3 differs from the monster's 0, so a box that followed on x as well would show up in
  // the check below.
  limits->transform()->setPosition({3, 1, -15});
  controller->playgroundCamera = play;
  controller->cameraLimits = limits;
  w.Steps(2);
  EXPECT_EQ(brain->activeVirtualCamera(), menuCam->GetComponent<VirtualCamera>());

  cm->SendCharacter(false);
  w.Steps(2);
  EXPECT_EQ(play->priority, 11);
  EXPECT_EQ(play->follow.get(), monster->transform());
  EXPECT_EQ(brain->activeVirtualCamera(), play);
  monster->transform()->setPosition({0, 0, 4});
  w.Steps(1);
  EXPECT_NEAR(limits->transform()->position().z, 4.f - 12.f, 1e-4f);
  EXPECT_NEAR(limits->transform()->position().x, 3.f, 1e-4f) << "only z follows";
  EXPECT_FLOAT_EQ(controller->lastZPos, -8.f);

  controller->MakePlayGroundShake();
  EXPECT_FLOAT_EQ(play->noise.amplitudeGain, 1.15f);
  EXPECT_FLOAT_EQ(play->noise.frequencyGain, 0.075f);
  controller->StopPlaygroundShake();
  EXPECT_FLOAT_EQ(play->noise.amplitudeGain, 0.f);

  GameObject* sniper = GameObject::Create("SnipingCam");
  auto* snipe = sniper->AddComponent<VirtualCamera>();
  // At 5 this camera would lose to the play camera's 11, so SetSnipingCamera has to make it win,
  // and deactivating it has to hand the view back.
  snipe->priority = 5;
  controller->SetSnipingCamera(snipe);
  w.Steps(1);
  EXPECT_EQ(brain->activeVirtualCamera(), snipe);
  controller->DeactivateSnipingCamera(snipe);
  w.Steps(1);
  EXPECT_EQ(brain->activeVirtualCamera(), play);

  controller->StopCamera();
  // A box still following would go to 20 - 12 = 8; staying at -8 proves that StopCamera cut the
  // link.
  monster->transform()->setPosition({0, 0, 20});
  w.Steps(1);
  EXPECT_NEAR(limits->transform()->position().z, -8.f, 1e-4f) << "stopped where it was";
}

}  // namespace
}  // namespace combat_test
