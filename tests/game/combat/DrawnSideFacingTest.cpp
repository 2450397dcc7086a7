// The drawn side of the monster stays towards the camera: the body leans at most maxYaw while the root
// faces enemies on either side, keeps its lean when the monster faces away, and the weapon held on the
// turned body still hits an enemy beside the monster.
#include <cmath>

#include "engine/content/Resources.h"
#include "engine/math/Mathf.h"
#include "game/combat/DrawnSideFacing.h"
#include "game/flow/GameManager.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

float YawOf(Vector3 v) { return std::atan2(v.x, v.z) * 57.29578f; }

TEST(DrawnSideFacingRule, LeansTowardsTheFacingWithinTheLimit) {
  // Camera looking along +z: the drawing faces the camera at yaw 180.
  struct Case {
    float facing;
    int sideBefore;
    float shown;
    int sideAfter;
  } cases[] = {
      {180.f, 1, 180.f, 1},   // facing the camera: the drawing as drawn
      {160.f, 1, 160.f, -1},  // a small turn is shown as it is
      {90.f, -1, 150.f, -1},  // an enemy on the right: clamped to 30
      {-90.f, 1, 210.f, 1},   // on the left
      {0.f, 1, 210.f, 1},     // straight away from the camera: keeps its lean
      {0.f, -1, 150.f, -1},
      {15.f, 1, 210.f, 1},    // nearly away, within the hold
      {30.f, 1, 150.f, -1},   // beyond the hold: leans its own way
  };
  for (const Case& c : cases) {
    int side = c.sideBefore;
    const float shown = DrawnSideFacing::DisplayYaw(c.facing, 0.f, 30.f, 20.f, side);
    EXPECT_NEAR(Mathf::DeltaAngle(c.shown, shown), 0.f, 1e-3f) << "facing " << c.facing;
    EXPECT_EQ(side, c.sideAfter) << "facing " << c.facing;
  }
}

struct Facing : ::testing::Test {
  CombatWorld w;
  StickmanDefender* m = nullptr;
  Transform* body = nullptr;

  void SetUp() override {
    w.MainCamera();
    w.Ground();
    m = w.Monster();
    w.Control(m);
    GameObject* b = GameObject::Create("Body", m->transform());
    body = b->transform();
    CombatWorld::Body(b, Color::white());
    b->AddComponent<DrawnSideFacing>();
  }
  float BodyTurnFromCamera() const { return Mathf::DeltaAngle(180.f, YawOf(body->forward())); }
};

struct FacingASide : Facing, ::testing::WithParamInterface<float> {};

TEST_P(FacingASide, AnEnemyBesideTurnsTheRootButTheDrawingLeansAtMostTheLimit) {
  const float x = GetParam();
  TestEnemy* e = w.Enemy({x, 0, 0}, 20.f);
  w.Seconds(1.6f);
  EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(180.f, YawOf(m->transform()->forward()))), 90.f, 5.f)
      << "the root faces the enemy";
  EXPECT_NEAR(std::fabs(BodyTurnFromCamera()), 30.f, 0.5f) << "the drawing leans, it does not turn edge-on";
  // Seen from behind along +z, a turn towards +x is a smaller yaw than 180.
  EXPECT_LT(BodyTurnFromCamera() * x, 0.f) << "the lean is towards the enemy's side";
  EXPECT_GE(e->projectileHits, 1) << "shots still reach the enemy";
}

INSTANTIATE_TEST_SUITE_P(LeftAndRight, FacingASide, ::testing::Values(2.5f, -2.5f));

TEST_F(Facing, TheWeaponOnTheLeaningBodyHitsAnEnemyBeside) {
  GameObject* weapon = Instantiate(Resources::LoadTemplate("prefabs/weapons/Sword"), body);
  ASSERT_NE(weapon, nullptr);
  weapon->SetActive(true);
  weapon->transform()->setLocalPosition({0.3f, 0.8f, 0.f});
  m->SetWeapon(weapon);
  TestEnemy* e = w.Enemy({-2.5f, 0, 0.5f}, 20.f);
  w.Seconds(1.6f);
  EXPECT_GE(e->projectileHits, 1);
}

TEST_F(Facing, OutOfPlayTheBodyIsLeftAsDrawn) {
  auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->currentState = GameState::Playing;
  w.Enemy({2.5f, 0, 0}, 20.f);
  w.Seconds(1.f);
  auto leaned = [&] { return std::fabs(Mathf::DeltaAngle(0.f, body->localEulerAngles().y)) > 1.f; };
  ASSERT_TRUE(leaned());
  m->GetComponent<Rigidbody>()->isKinematic = true;  // parked
  w.Steps(1);
  EXPECT_FALSE(leaned());
  m->GetComponent<Rigidbody>()->isKinematic = false;
  w.Steps(10);
  ASSERT_TRUE(leaned());
  gm->currentState = GameState::Menu;  // a kept monster on the drawing screen, dynamic, for its weapon
  w.Steps(1);
  EXPECT_FALSE(leaned());
}

}  // namespace
}  // namespace combat_test
