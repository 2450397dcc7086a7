// The monster in a fight: target choice, the attack decision of each physics step, throws and spreads,
// the tapped target, knock-back, the damage panel, revival, and throws driven by the shooting animation.
#include <cmath>

#include "engine/content/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Projectile.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

// Checks how the monster picks a target and attacks it, and how it takes damage and comes back.
// Some tests call the monster's methods directly and set its state by hand; others add a
// CharacterManager, run the world and let steering, taps or the animation lead to the attack.
// Thrown pieces are found by searching the scene for Projectile components. Tests that count
// pieces more than once destroy the old ones and run a step first, so that earlier throws do not
// enter the next count.
class Defender : public ::testing::Test {
 protected:
  CombatWorld w;

  static std::vector<Projectile*> Projectiles() { return GameObject::FindObjectsOfType<Projectile>(); }
  // Heading of a velocity about the vertical axis, degrees from +z.
  static float Heading(Vector3 v) { return std::atan2(v.x, v.z) * 57.29578f; }
};

// Only the nearest enemy is considered, and its reach is the range plus its own extra radius. At
// 3.6 the nearest misses 3.55 and the result is none, although the one at 4 would be within 3.55 +
// 2. A lone enemy at 4 with 0.5 extra is in reach, since 4 is below 4.05. An inactive nearest
// enemy likewise gives none and does not pass the choice on.
TEST_F(Defender, ClosestEnemyRules) {
  struct Case {
    const char* name;
    std::vector<Vector3> at;
    std::vector<float> extra;
    std::vector<bool> active;
    int expected;  // index, -1 none
  } cases[] = {
      {"closest in range", {{0, 0, 3}, {0, 0, 2}}, {0, 0}, {true, true}, 1},
      {"equal distance keeps list order", {{2, 0, 0}, {-2, 0, 0}}, {0, 0}, {true, true}, 0},
      {"closest just outside, a bigger farther one is not chosen", {{0, 0, 3.6f}, {0, 0, 4}}, {0, 2}, {true, true}, -1},
      {"extraRadius brings it in reach", {{0, 0, 4}}, {0.5f}, {true}, 0},
      {"inactive closest gives none", {{0, 0, 1}, {0, 0, 2}}, {0, 0}, {false, true}, -1},
  };
  for (const Case& c : cases) {
    std::vector<Stickman*> list;
    for (size_t i = 0; i < c.at.size(); ++i) {
      // Left out of the world's live list, because the rule is called directly with the list built
      // here.
      TestEnemy* e = w.Enemy(c.at[i], 10.f, c.extra[i], false);
      e->gameObject()->SetActive(c.active[i]);
      list.push_back(e);
    }
    Stickman* got = StickmanDefender::ClosestEnemy({0, 0, 0}, 3.55f, list);
    EXPECT_EQ(got, c.expected < 0 ? nullptr : list[static_cast<size_t>(c.expected)]) << c.name;
    // Clears the case's enemies, with a step to carry it out, before the next case places its own.
    for (Stickman* s : list) Destroy(s->gameObject());
    w.Steps(1);
  }
}

TEST_F(Defender, StandingStillAttacksMovingDoesNotUnlessMoveAndShoot) {
  StickmanDefender* m = w.Monster();
  CharacterManager* cm = w.Control(m);
  TestEnemy* e = w.Enemy({2, 0, 2});
  w.Steps(2);
  EXPECT_TRUE(m->state.ableToAttack);
  EXPECT_TRUE(m->animator()->GetBool("IsShooting"));
  EXPECT_EQ(m->state.currentTargetTransform.get(), e->transform());
  EXPECT_FALSE(m->animator()->GetBool("IsWalking"));

  const Vector3 before = m->transform()->position();
  cm->Move({1, 0});
  w.Steps(1);
  EXPECT_FALSE(m->state.ableToAttack) << "the first steering step clears it";
  EXPECT_FALSE(m->animator()->GetBool("IsShooting"));
  EXPECT_TRUE(m->animator()->GetBool("IsWalking"));
  // Ten steering steps bring the monster to x = 1, about 2.24 from the enemy and closer than the
  // 2.83 it started at. The attack therefore stays off because of the movement, not the distance.
  w.Steps(9);
  EXPECT_NEAR(m->transform()->position().x - before.x, 5.f * 0.02f * 10, 0.02f) << "speed x step per physics step";
  EXPECT_FALSE(m->animator()->GetBool("IsShooting"));

  // The steering input is still held, so the attack has to come back while the monster walks.
  m->canMoveAndShoot = true;
  w.Steps(2);
  EXPECT_TRUE(m->state.ableToAttack);
  EXPECT_TRUE(m->animator()->GetBool("IsShooting"));

  cm->Move({0, 0});
  // The inversion shows in the stored movement as well: pushing 1 leaves -1 there, the value the
  // last check reads.
  cm->invertControls = true;
  const Vector3 still = m->transform()->position();
  cm->Move({1, 0});
  w.Steps(5);
  EXPECT_LT(m->transform()->position().x, still.x) << "inverted: pushing right moves to -x";

  cm->DeactivateCharacterMovement();
  // This zero must be ignored. Disabling movement does not clear the stored value either, so the
  // earlier -1 is still there.
  cm->Move({0, 0});
  EXPECT_FLOAT_EQ(cm->state()._horizontalMovement, -1.f) << "input dropped while movement is disabled";
}

TEST_F(Defender, WithNoTargetTheMonsterKeepsItsFacingAndDoesNotShoot) {
  StickmanDefender* m = w.Monster();
  w.Control(m);
  m->transform()->setEulerAngles({0, 40, 0});
  // At 9 the enemy is listed but far out of range, so it must neither turn the monster nor draw a
  // throw.
  w.Enemy({0, 0, 9});
  w.Steps(10);
  EXPECT_NEAR(m->transform()->eulerAngles().y, 40.f, 0.01f);
  EXPECT_FALSE(m->animator()->GetBool("IsShooting"));
  // Without multishot a throw needs a target. The multishot test below throws along the facing
  // with none.
  m->DoRangedAttack();
  w.Steps(1);
  EXPECT_TRUE(Projectiles().empty());
}

TEST_F(Defender, FacingTurnsByAtMostTheRotationStepPerCall) {
  StickmanDefender* m = w.Monster();
  m->LookAtPosition({5, 3, 0});  // flattened: to +x, 90 degrees away
  // One call covers 5 of the 90 degrees, so a full quarter turn takes 18 calls.
  EXPECT_NEAR(m->transform()->eulerAngles().y, 5.f, 0.01f);
  // The direction to its own position has zero length and gives no heading, so the facing has to
  // stay as it was.
  m->LookAtPosition(m->transform()->position());
  EXPECT_NEAR(m->transform()->eulerAngles().y, 5.f, 0.01f) << "its own position changes nothing";
}

TEST_F(Defender, RangedAttackThrowsASmallPieceAtTheAimAndSpreadsWithMultishot) {
  StickmanDefender* m = w.Monster();
  TestEnemy* e = w.Enemy({0, 0, 3});
  // No targeting step runs before the throw, so the target and the aim point are filled in by
  // hand.
  m->state.currentTargetTransform = e->transform();
  m->state.shootingPoint = e->transform()->position();
  m->DoRangedAttack();
  auto shots = Projectiles();
  ASSERT_EQ(shots.size(), 1u);
  Projectile* p = shots[0];
  EXPECT_TRUE(p->isThrown);
  EXPECT_EQ(p->gameObject()->layer(), LayerMask::NameToLayer("Projectile"));
  EXPECT_EQ(p->transform()->parent(), nullptr);
  EXPECT_NEAR(p->transform()->localScale().x, 0.12f, 1e-5f);
  auto* body = p->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->useGravity);
  Vector3 v = body->velocity();
  // The direction is taken from the piece's own position, not the monster's origin, because the
  // piece starts away from that origin.
  Vector3 want = (m->state.shootingPoint - p->transform()->position()).normalized() * m->shootForce;
  EXPECT_NEAR((v - want).magnitude(), 0.f, 0.05f);
  Destroy(p->gameObject());
  w.Steps(1);

  // Triple shot: the main piece along the facing and one copy per extra shot at -15, -5, +5 degrees.
  m->multishootNShots = 3;
  // Without a target the main piece follows the facing, which is still 0 degrees here, so the
  // headings can be compared with fixed angles.
  m->state.currentTargetTransform = nullptr;
  m->DoRangedAttack();
  std::vector<float> headings;
  for (Projectile* q : Projectiles()) headings.push_back(Heading(q->GetComponent<Rigidbody>()->velocity()));
  // Sorted because the search order of the pieces is not part of the check. Three extra shots and
  // the main piece make four headings.
  std::sort(headings.begin(), headings.end());
  ASSERT_EQ(headings.size(), 4u);
  const float expected[] = {-15.f, -5.f, 0.f, 5.f};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(headings[i], expected[i], 0.1f);

  // The multishot timer fires every 0.2 s without a target, and the targeting step leaves "IsShooting" alone.
  for (Projectile* q : Projectiles()) Destroy(q->gameObject());
  w.Steps(1);
  m->animator()->SetBool("IsShooting", false);
  // A target is present, which would normally switch the flag on; with multishot active the
  // targeting step must leave it off.
  m->state.currentTargetTransform = e->transform();
  m->FindObjectivesToAttack();
  EXPECT_FALSE(m->animator()->GetBool("IsShooting"));
  m->state.currentTargetTransform = nullptr;
  // Half a second holds two full periods of 0.2 s, and each volley is 3 + 1 pieces, which makes 8.
  w.Seconds(0.5f);
  EXPECT_EQ(Projectiles().size(), 8u) << "two volleys of four";
}

TEST_F(Defender, TappedEnemyIsTargetedForTwoSecondsAndATapInRangeThrowsAtOnce) {
  w.MainCamera();
  StickmanDefender* m = w.Monster();
  w.Control(m);
  TestEnemy* near = w.Enemy({1.5f, 0, 1.5f});
  // About 3.16 away against 2.12 for the other enemy, so it is in range but can only become the
  // target through the tap.
  TestEnemy* tapped = w.Enemy({-1, 0, 3});
  w.Steps(2);
  ASSERT_EQ(m->state.currentTargetTransform.get(), near->transform());

  w.input.Tap(w.ScreenOf(tapped->transform()->position() + Vector3(0, 0.5f, 0)));
  w.Steps(1);
  EXPECT_EQ(m->state.overridenTarget.get(), tapped->transform());
  EXPECT_EQ(Projectiles().size(), 1u) << "the extra attack";
  w.Steps(2);
  EXPECT_EQ(m->state.currentTargetTransform.get(), tapped->transform());
  // Runs past the two seconds of the override. The choice of the nearer enemy is checked one step
  // after it ends.
  w.Seconds(2.1f);
  EXPECT_EQ(m->state.overridenTarget.get(), nullptr);
  w.Steps(1);
  EXPECT_EQ(m->state.currentTargetTransform.get(), near->transform());

  // A tap on empty ground selects and throws nothing.
  for (Projectile* q : Projectiles()) Destroy(q->gameObject());
  w.Steps(1);
  w.input.Tap({20, 20});
  w.Steps(2);
  EXPECT_EQ(m->state.overridenTarget.get(), nullptr);
  EXPECT_TRUE(Projectiles().empty());
}

TEST_F(Defender, TappedBuildingTargetIsAttackedInRangeAndDroppedOnceOutOfIt) {
  w.MainCamera();
  StickmanDefender* m = w.Monster();
  w.Control(m);
  // The crate is not in the live enemy list, so nothing but the tap can make it a target.
  GameObject* crate = GameObject::Create("Crate");
  crate->setLayer(LayerMask::NameToLayer("Destroyable"));
  crate->transform()->setPosition({0, 0.5f, 3});
  crate->AddComponent<BoxCollider>();
  w.Steps(1);
  w.input.Tap(w.ScreenOf(crate->transform()->position()));
  w.Steps(2);
  EXPECT_EQ(m->state.overridenTarget.get(), crate->transform());
  EXPECT_EQ(m->state.currentTargetTransform.get(), crate->transform());
  EXPECT_TRUE(m->animator()->GetBool("IsShooting"));
  // Moves it from about 3 to about 5 away. With no enemy to fall back on, the shooting flag has to
  // go off too.
  crate->transform()->setPosition({0, 0.5f, 5});
  w.Steps(1);
  EXPECT_EQ(m->state.overridenTarget.get(), nullptr) << "beyond attackRange: dropped at the next physics step";
  EXPECT_FALSE(m->animator()->GetBool("IsShooting"));
}

TEST_F(Defender, HurtKnocksBackOnceDuringItsTenthOfASecond) {
  StickmanDefender* m = w.Monster();
  TestEnemy* e = w.Enemy({0, 0, -1});
  w.Steps(1);
  m->GetDamage(1.f, e->transform());
  EXPECT_TRUE(m->state.hurtSequence);
  EXPECT_GT(m->rb->velocity().z, 10.f) << "pushed away from the attacker";
  // Zeroed by hand so that a second push would be visible. The second hit still costs health, 10 -
  // 1 - 1 = 8; only the knock-back is held back while the sequence runs.
  m->rb->setVelocity(Vector3::zero());
  m->GetDamage(1.f, e->transform());
  EXPECT_FLOAT_EQ(m->health, 8.f);
  EXPECT_NEAR(m->rb->velocity().magnitude(), 0.f, 1e-4f) << "no second knock-back";
  w.Seconds(0.12f);
  EXPECT_FALSE(m->state.hurtSequence);
}

TEST_F(Defender, DamagePanelShowsBelowTwentyPercentOnlyAndHidesAboveIt) {
  StickmanDefender* m = w.Monster();
  int shown = 0, hidden = 0;
  auto a = CombatLinks::get().showDamagePanel.Subscribe([&] { ++shown; });
  auto b = CombatLinks::get().hideDamagePanel.Subscribe([&] { ++hidden; });
  w.Steps(1);
  // Leaves 2 of 10. The limit is strict, so the panel appears only with the next loss, at 1.5.
  m->DecreaseHealth(8.f);  // exactly 20 %
  w.Steps(1);
  EXPECT_EQ(shown, 0);
  m->DecreaseHealth(0.5f);
  // Two steps at low health must still give a single show signal, not one per step.
  w.Steps(2);
  EXPECT_EQ(shown, 1);
  m->IncreaseHealth(0.5f);  // back to exactly 20 %: stays shown
  w.Steps(1);
  EXPECT_EQ(hidden, 0);
  // 3 of 10 is above the limit, and only now is the hide signal sent.
  m->IncreaseHealth(1.f);
  w.Steps(1);
  EXPECT_EQ(hidden, 1);
}

TEST_F(Defender, RevivalComesHalfASecondLaterWithFullHealthAndOneSecondWithoutDamage) {
  StickmanDefender* m = w.Monster();
  CharacterManager* cm = w.Control(m);
  int novas = 0;
  auto sub = CombatLinks::get().makeEnergyNova.Subscribe([&](Vector3) { ++novas; });
  w.Steps(1);
  m->DecreaseHealth(10.f);
  ASSERT_FALSE(m->gameObject()->activeSelf());
  cm->characterCanMove = false;
  // Movement is allowed again at once, while the monster itself stays inactive for the half second
  // checked at 0.4 s and 0.6 s.
  cm->OnRewardSeen();
  EXPECT_TRUE(cm->characterCanMove);
  w.Seconds(0.4f);
  EXPECT_FALSE(m->gameObject()->activeSelf());
  w.Seconds(0.2f);
  EXPECT_TRUE(m->gameObject()->activeSelf());
  EXPECT_EQ(novas, 1);
  EXPECT_FLOAT_EQ(m->health, 10.f);
  // isDead outlasts the return by a second and blocks this loss; the same call after that time
  // takes health from 10 to 7.
  m->DecreaseHealth(3.f);
  EXPECT_FLOAT_EQ(m->health, 10.f) << "still dead for a second";
  w.Seconds(1.1f);
  EXPECT_FALSE(m->isDead);
  m->DecreaseHealth(3.f);
  EXPECT_FLOAT_EQ(m->health, 7.f);
}

TEST_F(Defender, TheShootingAnimationThrowsWhileTheMonsterStandsAtATarget) {
  StickmanDefender* m = w.Monster();
  w.Control(m);
  // Health of 20 leaves room for several hits, so the enemy is still there to be read at the end.
  TestEnemy* e = w.Enemy({0, 0, 2.5f}, 20.f);
  w.Seconds(1.6f);
  EXPECT_GE(e->projectileHits, 2) << "the throw clip's event calls DoRangedAttack, the pieces hit";
  EXPECT_LT(e->health, 19.f);
}

// A ready-made weapon from the drawing screen's panel, held on the arm, is what flies: it must hit.
class ReadyMadeWeaponThrow : public ::testing::TestWithParam<const char*> {
 protected:
  CombatWorld w;
};

TEST_P(ReadyMadeWeaponThrow, TheWeaponThrownFromTheArmHitsTheEnemy) {
  StickmanDefender* m = w.Monster();
  w.Control(m);
  // The test parameter completes the prefab path, and the copy hangs under the monster like a held
  // weapon.
  GameObject* weapon = Instantiate(Resources::LoadTemplate(std::string("prefabs/weapons/") + GetParam()), m->transform());
  ASSERT_NE(weapon, nullptr);
  weapon->SetActive(true);
  // Held 0.3 to the side and 0.8 up, so the throw starts off the monster's centre line and still
  // has to meet a box 0.6 wide and 1 high.
  weapon->transform()->setLocalPosition({0.3f, 0.8f, 0.f});
  m->SetWeapon(weapon);
  TestEnemy* e = w.Enemy({0, 0, 2.5f}, 20.f);
  w.Seconds(1.6f);
  EXPECT_GE(e->projectileHits, 1);
}

// Each name runs as a separate test with its own world, so a weapon that misses is reported by
// itself.
INSTANTIATE_TEST_SUITE_P(Panel, ReadyMadeWeaponThrow, ::testing::Values("Sword", "Hammer", "Axe", "Mace", "Trident"));

}  // namespace
}  // namespace combat_test
