// Weapons: drawn parts, ready-made templates, fixing to the arm with the lower limit, undo.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/tube/TubeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/drawing/FighterRig.h"
#include "tests/game/drawing/DrawingTestWorld.h"

using engine::Vector2;

namespace {

void Press(DrawingTestWorld& w, const std::string& path) {
  w.Find(path)->GetComponent<engine::Button>()->Press();
  w.Step(30);  // lets the weapon-phase moves finish
}

DrawingTestWorld::Options WeaponLevel() {
  DrawingTestWorld::Options o;
  o.levelLoop = true;
  o.drawWeapon = true;
  return o;
}

// A body, two legs and one arm to the screen right, ending at `armEnd`; then rigged and in the weapon phase.
void DrawAndRig(DrawingTestWorld& w, Vector2 armEnd) {
  w.Line({0.f, 1.6f}, {0.f, 1.0f});
  w.Line({-0.1f, 0.9f}, {-0.1f, 0.3f});
  w.Line({0.1f, 0.9f}, {0.1f, 0.3f});
  w.Line({0.2f, 1.4f}, armEnd);
  w.Step(2);
  Press(w, "Canvas/Zone/BodyControls/Rig");
  Press(w, "Canvas/Zone/DrawWeaponButton");
  ASSERT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_WEAPON);
  ASSERT_EQ(w.parts()[3]->bodyPart, BodyPart::RIGHT_ARM);
}

struct LimitCase {
  Vector2 armEnd;
  bool lifted;
};
class WeaponOnTheArm : public ::testing::TestWithParam<LimitCase> {};

TEST_P(WeaponOnTheArm, SitsAtTheArmEndNeverBelowTheLowerHalfOfTheBody) {
  DrawingTestWorld w(WeaponLevel());
  DrawAndRig(w, GetParam().armEnd);
  w.Line({-0.15f, 1.5f}, {0.15f, 1.6f});
  engine::GameObject* weapon = w.weapons().GetCurrentWeapon();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->name(), "Weapon");
  engine::LogCapture log;
  // Checked in the frame of the press, before the idle animation sways the arm.
  w.Find("Canvas/Zone/PlayButton")->GetComponent<engine::Button>()->Press();
  MonsterBodyPart* arm = w.parts()[3];
  EXPECT_EQ(weapon->transform()->parent(), arm->transform());
  const engine::Bounds& body = w.maker().GetMainBounds();
  const float limit = body.center.y - 0.5f * body.extents.y;
  EXPECT_EQ(log.Contains("Weapon below limit"), GetParam().lifted);
  if (GetParam().lifted) {
    EXPECT_NEAR(weapon->transform()->position().y, limit, 1e-4f);
  } else {
    const engine::Vector3 local = weapon->transform()->localPosition();
    const engine::Vector3 end = arm->LastTubePoint();
    EXPECT_NEAR((local - end).magnitude(), 0.f, 1e-3f);
    EXPECT_GT(weapon->transform()->position().y, limit);
  }
  auto* rig = w.fighter()->GetComponent<FighterRig>();
  EXPECT_EQ(rig->currentProjectile.get(), weapon);
  EXPECT_TRUE(rig->hasWeapon);
  EXPECT_TRUE(w.fighter()->GetComponent<engine::Animator>()->GetBool("MirrorShot"));
}

INSTANTIATE_TEST_SUITE_P(ArmEnds, WeaponOnTheArm,
                         ::testing::Values(LimitCase{{0.4f, 0.35f}, true}, LimitCase{{0.5f, 1.4f}, false}));

// Arms drawn in one line with the body rig no arm: the weapon goes to the part ending farthest to the side (the
// hand), not to the first part where it would stand on the head and be thrown from there.
TEST(WeaponMaking, WithNoArmRiggedTheWeaponGoesToThePartEndingFarthestToTheSide) {
  DrawingTestWorld w(WeaponLevel());
  w.Line({0.f, 1.6f}, {0.f, 1.0f});
  w.Line({-0.1f, 0.9f}, {-0.1f, 0.3f});
  w.Line({0.1f, 0.9f}, {0.1f, 0.3f});
  w.Step(2);
  Press(w, "Canvas/Zone/BodyControls/Rig");
  Press(w, "Canvas/Zone/DrawWeaponButton");
  ASSERT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_WEAPON);
  for (MonsterBodyPart* p : w.parts())
    ASSERT_TRUE(p->bodyPart != BodyPart::LEFT_ARM && p->bodyPart != BodyPart::RIGHT_ARM);
  w.Line({-0.15f, 1.5f}, {0.15f, 1.6f});
  engine::GameObject* weapon = w.weapons().GetCurrentWeapon();
  ASSERT_NE(weapon, nullptr);
  w.Find("Canvas/Zone/PlayButton")->GetComponent<engine::Button>()->Press();

  const float middle = w.maker().GetMainBounds().center.x;
  MonsterBodyPart* hand = nullptr;
  float farthest = -1.f;
  for (MonsterBodyPart* p : w.parts()) {
    const float side = std::abs(p->transform()->TransformPoint(p->LastTubePoint()).x - middle);
    if (side > farthest) farthest = side, hand = p;
  }
  ASSERT_NE(hand, w.parts().front());
  EXPECT_EQ(weapon->transform()->parent(), hand->transform());
}

TEST(WeaponMaking, AReadyMadeWeaponCarriesTheDrawnOneAndAnotherReplacesBoth) {
  DrawingTestWorld::Options o = WeaponLevel();
  o.shownLevel = 6;
  o.unlocked = {"Weapon_Sword", "Weapon_Hammer", "Weapon_Axe"};
  DrawingTestWorld w(o);
  DrawAndRig(w, {0.5f, 1.4f});
  ASSERT_TRUE(w.Shown("Canvas/Zone/PremadeWeaponsPanel"));
  w.Line({-0.15f, 1.5f}, {0.15f, 1.6f});
  engine::GameObject* drawn = w.weapons().GetCurrentDrawnWeapon();
  ASSERT_NE(drawn, nullptr);
  const float inkAfterStroke = w.dm->state().usedInk;

  Press(w, "Canvas/Zone/PremadeWeaponsPanel/Content/Sword");
  engine::GameObject* sword = w.weapons().GetCurrent3DWeapon();
  ASSERT_NE(sword, nullptr);
  EXPECT_TRUE(sword->activeInHierarchy());
  EXPECT_EQ(drawn->transform()->parent(), sword->transform());
  EXPECT_EQ(w.weapons().GetCurrentWeapon(), sword);

  // Undoing the sword puts the drawn weapon back and gives back the last drawn part's ink.
  w.weapons().Undo();
  w.Step();
  EXPECT_EQ(w.weapons().GetCurrent3DWeapon(), nullptr);
  EXPECT_EQ(drawn->transform()->parent(), w.dm->bodyMakingContainer.get());
  EXPECT_EQ(w.weapons().GetCurrentWeapon(), drawn);
  // The weapon phase started with full ink, so what was spent on the one stroke is all back.
  EXPECT_GT(inkAfterStroke, 0.f);
  EXPECT_NEAR(w.dm->state().usedInk, 0.f, 1e-5f);

  Press(w, "Canvas/Zone/PremadeWeaponsPanel/Content/Hammer");
  engine::Ref<engine::GameObject> hammer = w.weapons().GetCurrent3DWeapon();
  engine::Ref<engine::GameObject> drawnRef = drawn;
  Press(w, "Canvas/Zone/PremadeWeaponsPanel/Content/Axe");
  EXPECT_FALSE(hammer);
  EXPECT_FALSE(drawnRef);
  EXPECT_EQ(w.weapons().GetCurrent3DWeapon()->name().rfind("Axe", 0), 0u);
}

TEST(WeaponMaking, FittingUsesOnlyTheNonZeroInGameValues) {
  DrawingTestWorld::Options o = WeaponLevel();
  o.shownLevel = 6;
  o.unlocked = {"Weapon_Sword", "Weapon_Hammer", "Weapon_Axe"};
  DrawingTestWorld w(o);
  DrawAndRig(w, {0.5f, 1.4f});
  Press(w, "Canvas/Zone/PremadeWeaponsPanel/Content/Axe");  // rotation and scale in play both zero
  engine::Transform* axe = w.weapons().GetCurrent3DWeapon()->transform();
  const engine::Vector3 scale = axe->localScale();
  const engine::Quaternion rot = axe->localRotation();
  w.weapons().AdjustCurrent3DWeapon();
  EXPECT_EQ(axe->localScale(), scale);
  EXPECT_NEAR(engine::Quaternion::Angle(axe->localRotation(), rot), 0.f, 1e-3f);

  Press(w, "Canvas/Zone/PremadeWeaponsPanel/Content/Hammer");  // both set
  engine::Transform* hammer = w.weapons().GetCurrent3DWeapon()->transform();
  w.weapons().AdjustCurrent3DWeapon();
  EXPECT_NEAR(hammer->localScale().x, 1.1f, 1e-5f);
  EXPECT_NEAR(hammer->localEulerAngles().z, 340.f, 1e-2f);
}

TEST(WeaponMaking, UndoNeverGoesBelowMinWeaponParts) {
  DrawingTestWorld w(WeaponLevel());
  DrawAndRig(w, {0.5f, 1.4f});
  w.weapons().minWeaponParts = 1;
  w.Line({-0.15f, 1.5f}, {0.15f, 1.6f});
  w.Line({-0.15f, 1.7f}, {0.15f, 1.7f});
  EXPECT_EQ(w.weapons().weaponPartCount(), 2u);
  w.weapons().Undo();
  w.weapons().Undo();
  w.Step();
  EXPECT_EQ(w.weapons().weaponPartCount(), 1u);
  EXPECT_TRUE(w.weapons().IsWeaponCreated());
}

}  // namespace

namespace {

TEST(WeaponMaking, OnlyUnlockedShopItemsAreTaken) {
  DrawingTestWorld::Options o = WeaponLevel();
  o.shownLevel = 6;
  DrawingTestWorld w(o);
  const engine::Color brush = w.dm->state().currentSelectedColor;
  engine::GameObject* pink = w.Find("Canvas/Zone/ColorsPalette/Content/Pink");  // sold for coins, none held
  engine::EventSystem::Get().SetSelectedGameObject(pink);
  pink->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(w.dm->state().currentSelectedColor, brush);

  DrawAndRig(w, {0.5f, 1.4f});
  Press(w, "Canvas/Zone/PremadeWeaponsPanel/Content/Sword");  // won in the keep-or-lose offer, not yet
  EXPECT_EQ(w.weapons().GetCurrent3DWeapon(), nullptr);
  Press(w, "Canvas/Zone/PremadeWeaponsPanel/Content/Mace");  // free
  ASSERT_NE(w.weapons().GetCurrent3DWeapon(), nullptr);
  EXPECT_EQ(w.weapons().GetCurrent3DWeapon()->name().rfind("Mace", 0), 0u);
}

}  // namespace
