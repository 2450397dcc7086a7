// The plain enemy against a monster on a baked floor: chasing on the navigation mesh, contact hits behind the
// cooldown gate, the dash cadence, knock-back away from the monster, projectile damage scaled by the level,
// crushing by a giant, activation radius, and the finish line.
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/OnDefenderEnterTrigger.h"

using namespace enemytest;

// The enemy starts 8 units away and has 6 s to arrive; MakeEnemy gives its agent a speed of 3, so
// the walk takes roughly 3 s. The first wait ends on the step where health first drops, which is
// why one hit of 2 must leave exactly 98.
TEST(StickmanEnemyTest, ChasesTheMonsterOnTheMeshAndHitsItOncePerCooldown) {
  EnemyWorld w({.monster = true, .monsterAt = {0, 0, 0}});
  StickmanEnemy* e = w.MakeEnemy({0, 0, 8}, 5.f);
  e->attack = 2.f;
  e->attackCooldown = 1.f;
  int started = 0;
  auto watch = e->OnStartMovement.Subscribe([&] { ++started; });
  w.rt->Step(EnemyWorld::kDt);
  EXPECT_EQ(e->target.get(), w.monster->gameObject()) << "the ground monster is the target";

  ASSERT_TRUE(w.RunUntil([&] { return w.monster->health < 100.f; }, 6.f)) << "the enemy never reached the monster";
  EXPECT_LT(Flat(e->transform()->position(), w.monster->transform()->position()), 1.2f);
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(w.monster->health, 98.f);

  // Touching all along: one hit per cooldown, whatever the number of touching physics steps.
  std::vector<float> hits = {Time::time()};
  // The list already holds the first hit, so this window of about 3.3 s has to add three more.
  // With gaps of 1 s they come at 1, 2 and 3 s; even with the largest gap accepted below, 1.06 s,
  // the third comes at 3.18 s. One more would need about 4 s. Four hits of 2 give the final 92.
  for (int i = 0; i < static_cast<int>(3.3f / EnemyWorld::kDt); ++i) {
    const float before = w.monster->health;
    w.rt->Step(EnemyWorld::kDt);
    if (w.monster->health != before) hits.push_back(Time::time());
  }
  ASSERT_EQ(hits.size(), 4u);
  for (size_t i = 1; i < hits.size(); ++i) {
    EXPECT_GE(hits[i] - hits[i - 1], e->attackCooldown - 1e-3f);
    EXPECT_LE(hits[i] - hits[i - 1], e->attackCooldown + 3 * EnemyWorld::kDt);
  }
  EXPECT_FLOAT_EQ(w.monster->health, 92.f);
}

// The starting places are 10 units apart (6 along x, 8 along z), twice the activation radius of 5.
// Moving the monster to (1, 0, 5) leaves sqrt(1 + 9), about 3.2, which is inside it.
TEST(StickmanEnemyTest, WaitsFacingTheMonsterUntilItComesWithinTheActivationRadius) {
  EnemyWorld w({.monster = true, .monsterAt = {6, 0, 0}});
  StickmanEnemy* e = w.MakeEnemy({0, 0, 8});
  e->enemyActivationRadius = 5.f;
  w.RunSeconds(1.f);
  EXPECT_FALSE(e->baseEnemyBehaviourActivated);
  EXPECT_LT(Flat(e->transform()->position(), {0, 0, 8}), 0.05f) << "an idle enemy does not walk";
  const Vector3 toMonster = (w.monster->transform()->position() - e->transform()->position()).normalized();
  // Height is dropped before normalizing, so only the heading counts; a dot product above 0.99
  // allows an error of about 8 degrees.
  EXPECT_GT(Vector3::Dot(e->transform()->forward(), Vector3(toMonster.x, 0, toMonster.z).normalized()), 0.99f);

  w.monster->transform()->setPosition({1, 0, 5});
  w.RunSeconds(0.5f);
  EXPECT_TRUE(e->baseEnemyBehaviourActivated);
  EXPECT_GT(Flat(e->transform()->position(), {0, 0, 8}), 0.3f);
}

// At 1.5 units the enemy is already inside both the attack range and the stopping distance of 2,
// so no approach delays the first dash.
TEST(StickmanEnemyTest, KeepsItsDistanceAndDashesEveryOnePointOneFiveSeconds) {
  EnemyWorld w({.monster = true, .monsterAt = {0, 0, 0}});
  StickmanEnemy* e = w.MakeEnemy({0, 0, 1.5f});
  e->keepDistanceWhenAttacking = true;
  e->enemyAttackRange = 2.f;
  e->navMeshAgent->stoppingDistance = 2.f;
  std::vector<float> dashes;
  auto watch = e->OnStickmanAttack.Subscribe([&] { dashes.push_back(Time::time()); });
  w.RunSeconds(3.f);
  ASSERT_GE(dashes.size(), 2u);
  // A fourth dash would need three full cooldowns, 3.45 s at 1.15 s each, which does not fit in
  // the 3 s run.
  ASSERT_LE(dashes.size(), 3u);
  for (size_t i = 1; i < dashes.size(); ++i) {
    EXPECT_GE(dashes[i] - dashes[i - 1], StickmanEnemy::kDashCooldown - 1e-3f);
    EXPECT_LE(dashes[i] - dashes[i - 1], StickmanEnemy::kDashCooldown + 2 * EnemyWorld::kDt);
  }
}

TEST(StickmanEnemyTest, ABulletFromTheSidePushesItStraightAwayFromTheMonster) {
  EnemyWorld w({.monster = true, .monsterAt = {0, 0, 0}, .damageMultiplier = 2.5f});
  StickmanEnemy* e = w.MakeEnemy({0, 0, 6}, 10.f);
  e->movesTowardsTarget = false;  // stands still: only the knock-back moves it
  // Movement from the start-up has to be over before the position is read, or it would be counted
  // as knock-back.
  w.RunSeconds(0.5f);
  const Vector3 before = e->transform()->position();
  Transform* bullet = GameObject::Create("Bullet")->transform();
  bullet->setPosition({3, 0.5f, 6});  // to its right

  e->GetProjectileHit(bullet);
  EXPECT_FLOAT_EQ(e->health, 7.5f) << "damage is the level's weapon multiplier";
  EXPECT_TRUE(e->hurtSequence);
  w.RunSeconds(0.3f);
  EXPECT_FALSE(e->hurtSequence);
  const Vector3 moved = e->transform()->position() - before;
  ASSERT_GT(Vector3(moved.x, 0, moved.z).magnitude(), 0.1f);
  const Vector3 away = Vector3(moved.x, 0, moved.z).normalized();
  // With the monster at the origin and the enemy at z = 6, the expected push is along +z. A push
  // away from the bullet at x = 3 would go along -x and give a dot product near 0.
  EXPECT_GT(Vector3::Dot(away, Vector3::forward()), 0.99f) << "pushed along monster -> enemy, not away from the bullet";

  // The first hurt sequence has ended by now, so a set flag after this second hit could come only
  // from that hit.
  e->invincible = true;
  e->GetProjectileHit(bullet);
  EXPECT_FLOAT_EQ(e->health, 7.5f);
  EXPECT_FALSE(e->hurtSequence);
}

// Health of 50 lets the enemy survive the hit of 1. The reference distance is taken half a second
// after the hit, and the next second must close more than 1 unit, which fails if the agent stays
// halted after the knock-back.
TEST(StickmanEnemyTest, AKnockedBackEnemyChasesAgain) {
  EnemyWorld w({.monster = true, .monsterAt = {0, 0, 0}});
  StickmanEnemy* e = w.MakeEnemy({0, 0, 10}, 50.f);
  w.RunSeconds(0.5f);
  e->GetDamage(1.f, w.monster->transform());
  w.RunSeconds(0.5f);
  const float after = Flat(e->transform()->position(), {0, 0, 0});
  w.RunSeconds(1.f);
  EXPECT_LT(Flat(e->transform()->position(), {0, 0, 0}), after - 1.f);
}

TEST(StickmanEnemyTest, TouchingAGiantMonsterCrushesIt) {
  EnemyWorld w({.monster = true, .monsterAt = {0, 0, 0}});
  w.monster->currentSizeIncrement = 0.5f;
  StickmanEnemy* e = w.MakeEnemy({0, 0, 4}, 900.f);
  // The reference turns false once the enemy is destroyed, so the wait can watch for its end
  // without using the raw pointer, which dangles from then on.
  Ref<StickmanEnemy> ref(e);
  ASSERT_TRUE(w.RunUntil([&] { return !ref; }, 5.f)) << "the enemy was not crushed";
  EXPECT_FLOAT_EQ(w.monster->health, 100.f) << "a crushed enemy deals no hit";
  EXPECT_EQ(w.Total(), 0);
}

TEST(OnDefenderEnterTriggerTest, AFinishLineActsOnceAndOnlyForTheMonster) {
  EnemyWorld w({.monster = true, .monsterAt = {0, 0, -6}});
  GameObject* line = GameObject::Create("FinishLine");
  // The object stays inactive until isFinishLine is set, so the flag is in place when activation
  // happens. The width is checked with no step in between: 2 becomes 4.
  line->SetActive(false);
  line->transform()->setPosition({0, 0.5f, 0});
  line->transform()->setLocalScale({2, 1, 1});
  line->AddComponent<BoxCollider>()->isTrigger = true;
  auto* finish = line->AddComponent<OnDefenderEnterTrigger>();
  finish->isFinishLine = true;
  line->SetActive(true);
  EXPECT_FLOAT_EQ(line->transform()->localScale().x, 4.f) << "a finish line doubles its width";

  // An enemy walking through it does nothing.
  StickmanEnemy* e = w.MakeEnemy({0, 0, 3});
  e->movesTowardsTarget = false;
  e->transform()->setPosition({0, 0, 0});
  w.RunSeconds(0.3f);
  EXPECT_FALSE(finish->alreadyCalled);
  EXPECT_FALSE(w.gm->gameEnded);
  Destroy(e->gameObject());

  // The monster crosses it twice: one win.
  for (float z : {0.f, -4.f, 0.f}) {
    // The stop at z = -4 takes the monster out of the trigger, so the last place is a real second
    // entry. Comparing the whole endings list with a single true catches a repeated win as well as
    // a loss.
    w.monster->transform()->setPosition({0, 0, z});
    w.RunSeconds(0.3f);
  }
  EXPECT_TRUE(finish->alreadyCalled);
  EXPECT_EQ(w.endings, std::vector<bool>{true});
}
