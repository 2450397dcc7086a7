// The sniping tower, its crosshair and buttons, and the smart cannon, from the shipped templates in a small
// world: the crosshair's drag, clamp and drift back and what its ray reports; climbing through the enter
// button (and not as a giant), firing only at what the crosshair points to, coming down through the exit
// button; a cannon's death after its health in touches; a tower bullet's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/Resources.h"
#include "engine/math/Ray.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/base/SmartCannonController.h"
#include "game/base/SnippingBulletController.h"
#include "game/base/SnippingTowerController.h"
#include "game/combat/CameraController.h"
#include "game/combat/ZelvoJoystick.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/ui/ShooterCrosshair.h"
#include "game/ui/TowerGUIController.h"
#include "tests/game/base/BaseWorld.h"

namespace base_test {
namespace {

GameObject* FromContent(const std::string& path, Vector3 at = {}) {
  GameObject* t = Resources::LoadTemplate(path);
  EXPECT_NE(t, nullptr) << path;
  if (!t) return nullptr;
  GameObject* go = Instantiate(t, at, Quaternion::identity());
  go->SetActive(true);
  return go;
}

Vector2 CentreOf(GameObject* ui) { return dynamic_cast<RectTransform*>(ui->transform())->worldRect().center(); }

Vector2 Anchored(ShooterCrosshair* c) { return dynamic_cast<RectTransform*>(c->transform())->anchoredPosition(); }

TEST(Crosshair, FollowsTheDragFromItsOffsetStopsAtHalfTheScreenAndDriftsBackWhenReleased) {
  BaseWorld w;
  FromContent("prefabs/base/TowerHud");
  w.Steps(1);
  ShooterCrosshair* c = ShooterCrosshair::get();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->visible()) << "hidden until the tower is climbed";
  const float s = c->crosshairSensibility;
  w.input.Down({100, 100});
  w.Steps(1);
  EXPECT_EQ(Anchored(c), Vector2(0, 0)) << "the touch-down only takes the offset";
  w.input.Move({110, 90});
  w.Steps(1);
  EXPECT_NEAR(Anchored(c).x, 10 * s, 1e-3f);
  EXPECT_NEAR(Anchored(c).y, -10 * s, 1e-3f);
  w.input.Move({2000, 3000});
  w.Steps(1);
  EXPECT_EQ(Anchored(c), Vector2(270, 480)) << "half the 540 x 960 screen from the centre";
  w.input.Up({2000, 3000});
  w.Steps(2);
  const float eased = 270 * (1 - CombatWorld::kDt * c->backToPoseSpeed);
  EXPECT_NEAR(Anchored(c).x, eased * (1 - CombatWorld::kDt * c->backToPoseSpeed), 0.5f);
  w.Seconds(6);
  EXPECT_LT(Anchored(c).magnitude(), 1.f) << "back at the centre";
}

TEST(Crosshair, ItsRayReportsTheObjectHitButNotAnAimHelperAndNeverAPointBelowTheFloor) {
  struct Case {
    const char* what;
    const char* layer;  // of a box straight ahead; null: nothing there
    float pitch;        // of the camera
    bool object;
    float z, y;         // the point's (approximately); z NaN: at the full distance along the ray
  };
  const float kFar = std::nanf("");
  const Case cases[] = {
      {"an enemy", "Enemy", 0, true, -0.3f, 0.5f},
      {"an aim helper", "AimHelper", 0, false, -0.3f, 0.5f},
      {"nothing", nullptr, 0, false, kFar, 0.5f},
      {"nothing, looking down", nullptr, 30, false, kFar, ShooterCrosshair::kFloorHeight},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BaseWorld w;
    Camera* cam = w.MainCamera({0, 0.5f, -8});
    cam->transform()->setRotation(Quaternion::Euler(k.pitch, 0, 0));
    FromContent("prefabs/base/TowerHud");
    if (k.layer) {
      GameObject* box = BaseWorld::Zone("Box", {0, 0.5f, 0}, {0.6f, 1, 0.6f});
      box->setLayer(LayerMask::NameToLayer(k.layer));
      box->GetComponent<BoxCollider>()->isTrigger = false;
    }
    w.Steps(2);
    ShooterCrosshair* c = ShooterCrosshair::get();
    c->weaponMask = {"Enemy", "AimHelper"};
    Transform* target = nullptr;
    const Vector3 p = c->GetCrosshairTargetPoint(target, 50);
    EXPECT_EQ(target != nullptr, k.object);
    const Vector2 s = c->ScreenPosition();
    const Ray ray = cam->ScreenPointToRay({s.x, s.y, 0});
    EXPECT_NEAR(p.z, std::isnan(k.z) ? (ray.origin + ray.direction * 50).z : k.z, 0.05f);
    EXPECT_NEAR(p.y, k.y, 0.05f);
  }
}

// The monster with its bag and control beside the shipped tower, the tower's HUD, the joystick and the camera rig.
struct TowerWorld {
  BaseWorld w;
  StickmanDefender* monster = nullptr;
  CharacterManager* cm = nullptr;
  StacksBag* bag = nullptr;
  SnippingTowerController* tower = nullptr;
  TowerGUIController* gui = nullptr;
  GameObject* joystick = nullptr;

  TowerWorld() {
    FromContent("prefabs/combat/CameraRig");
    joystick = FromContent("prefabs/combat/Joystick");
    GameObject* t = FromContent("prefabs/base/SniperTower", {6, 0, 0});
    tower = t->GetComponent<SnippingTowerController>();
    FromContent("prefabs/base/TowerHud");
    monster = w.Monster({0, 0, 0});
    cm = w.Control(monster);
    bag = w.Bag(monster);
    w.Seconds(0.6f);  // the entrance zone wakes after 0.5 s
    gui = TowerGUIController::get();
  }
  Vector3 Landing() const { return tower->nearTowerPlaceholder->position(); }
  std::string Live() const {
    auto* brain = GameObject::FindObjectOfType<CameraBrain>();
    return brain && brain->activeVirtualCamera() ? brain->activeVirtualCamera()->gameObject()->name() : "";
  }
  std::vector<Ref<SnippingBulletController>> fired;  // every bullet seen, gone or not
  void Watch(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / CombatWorld::kDt + 0.5f); ++i) {
      w.Steps(1);
      for (auto* b : GameObject::FindObjectsOfType<SnippingBulletController>())
        if (std::none_of(fired.begin(), fired.end(), [b](const auto& r) { return r.get() == b; })) fired.emplace_back(b);
    }
  }
  int Shots() const { return static_cast<int>(fired.size()); }
  void TapWhenShown(Button* b) {
    w.Seconds(0.4f);  // grown in
    ASSERT_TRUE(b->gameObject()->activeInHierarchy());
    w.input.Tap(CentreOf(b->gameObject()));
    w.Steps(3);
  }
};

TEST(SnipingTower, TheEnterButtonClimbsTheMonsterIntoTheTowerViewAndTheExitButtonBringsItBack) {
  TowerWorld t;
  EXPECT_FALSE(t.gui->enterButton->gameObject()->activeSelf());
  t.monster->transform()->setPosition(t.Landing());
  t.w.Steps(3);
  t.TapWhenShown(t.gui->enterButton.get());
  t.tower->SetCharacterSnipping();  // a second press during the climb changes nothing
  t.w.Seconds(0.5f);
  EXPECT_TRUE(t.tower->onTower());
  EXPECT_NEAR((t.monster->transform()->position() - t.tower->snippingPosition->position()).magnitude(), 0, 0.05f);
  EXPECT_EQ(t.Live(), "SnipingCamera");
  EXPECT_TRUE(ShooterCrosshair::get()->visible());
  EXPECT_FALSE(t.joystick->activeSelf());
  EXPECT_FALSE(t.bag->gameObject()->activeSelf());
  EXPECT_FALSE(t.monster->movementCollider && t.monster->movementCollider->enabled());
  EXPECT_FALSE(t.gui->enterButton->gameObject()->activeSelf());
  // The joystick's finger moves nothing up there, and the monster does not fall off.
  t.cm->Move({1, 0});
  t.w.Seconds(1);
  EXPECT_NEAR((t.monster->transform()->position() - t.tower->snippingPosition->position()).magnitude(), 0, 0.05f);

  t.TapWhenShown(t.gui->exitButton.get());
  t.w.Seconds(1.f);
  EXPECT_FALSE(t.tower->onTower());
  EXPECT_NEAR((t.monster->transform()->position() - t.Landing()).magnitude(), 0, 0.1f);
  EXPECT_NE(t.Live(), "SnipingCamera");
  EXPECT_EQ(t.tower->snippingCamera->priority, CameraController::kSnipingOffPriority);
  EXPECT_FALSE(ShooterCrosshair::get()->visible());
  EXPECT_TRUE(t.joystick->activeSelf());
  EXPECT_TRUE(t.bag->gameObject()->activeSelf());
  EXPECT_FALSE(t.cm->characterMovementDisable);
  EXPECT_FALSE(t.gui->exitButton->gameObject()->activeSelf());
}

TEST(SnipingTower, AGiantIsNotOfferedTheClimb) {
  TowerWorld t;
  t.monster->currentSizeIncrement = 0.5f;
  t.monster->transform()->setPosition(t.Landing());
  t.w.Seconds(0.5f);
  EXPECT_FALSE(t.gui->enterButton->gameObject()->activeSelf());
}

TEST(SnipingTower, FiresEveryShootPeriodAtWhatTheCrosshairPointsToAndNothingAtEmptyGround) {
  TowerWorld t;
  LevelLoopLinks::get().activateSnipingTower.Invoke();  // the developer key P
  t.w.Seconds(0.5f);
  ASSERT_TRUE(t.tower->onTower());
  t.Watch(1.5f);
  EXPECT_EQ(t.Shots(), 0) << "the crosshair points at the ground";

  // An enemy where the crosshair's ray meets the ground.
  const Vector2 at = ShooterCrosshair::get()->ScreenPosition();
  const Ray ray = Camera::main()->ScreenPointToRay({at.x, at.y, 0});
  const Vector3 ground = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
  combat_test::TestEnemy* enemy = t.w.Enemy({ground.x, 0, ground.z}, 100.f);
  // The timer restarts every period whether a shot went or not: the first one comes at the next tick.
  for (int i = 0; i < 25 && t.Shots() == 0; ++i) t.Watch(CombatWorld::kDt);
  ASSERT_EQ(t.Shots(), 1) << "within one shoot period";
  t.Watch(0.9f);
  EXPECT_EQ(t.Shots(), 3) << "then one every 0.4 s";
  t.Watch(2.f);
  EXPECT_GE(enemy->projectileHits, 3);
}

TEST(SmartCannon, DiesAfterItsHealthInTouchesAndSaysSoOnce) {
  BaseWorld w;
  GameObject* go = FromContent("prefabs/base/SmartCannon");
  auto* cannon = go->GetComponentInChildren<SmartCannonController>();
  cannon->health = 100;
  int died = 0;
  auto sub = cannon->OnCannonDie.Subscribe([&] { ++died; });
  w.Steps(1);
  for (int i = 0; i < 99; ++i) cannon->GetDamage(1);
  EXPECT_FALSE(cannon->dead());
  cannon->GetDamage(1);
  EXPECT_TRUE(cannon->dead());
  cannon->GetDamage(1);
  EXPECT_EQ(died, 1);
  w.Steps(2);
  EXPECT_TRUE(go->transform()->Find("Wreck")->gameObject()->activeSelf());
}

TEST(SnipingBullet, ABulletThatHitsNothingShrinksAwayFourSecondsAfterItWasFired) {
  BaseWorld w;
  GameObject* b = FromContent("prefabs/base/SniperBullet", {0, 50, 0});
  Ref<GameObject> bullet(b);
  const float scale = b->transform()->localScale().x;
  w.Seconds(3.9f);
  ASSERT_TRUE(bullet);
  EXPECT_FLOAT_EQ(bullet->transform()->localScale().x, scale);
  w.Seconds(0.5f);
  EXPECT_FALSE(bullet);
}

}  // namespace
}  // namespace base_test
