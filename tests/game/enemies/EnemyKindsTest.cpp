// The enemy kinds' edge cases, each from its shipped template on the test floor with a monster that stands
// still: a punch the monster walked away from, a charge into a wall, leaps and digs aimed off the navigation
// mesh, a shooter without guns, an aerial enemy with one waypoint, a bomb killed before it goes off, a bite the
// monster walked out of, and a blob whose halves keep the level going.
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderable.h"
#include "game/combat/BulletController.h"
#include "game/enemies/StickmanEnemyAerial.h"
#include "game/enemies/StickmanEnemyBlob.h"
#include "game/enemies/StickmanEnemyBomb.h"
#include "game/enemies/StickmanEnemyBoxer.h"
#include "game/enemies/StickmanEnemyJumper.h"
#include "game/enemies/StickmanEnemyMole.h"
#include "game/enemies/StickmanEnemyPlant.h"
#include "game/enemies/StickmanEnemyPusher.h"
#include "game/enemies/StickmanEnemyShooter.h"

using namespace enemytest;

namespace {

// Copies a shipped enemy into the world and returns its component, or null when the template, the
// copy or the component is not there, so callers assert on the result first. T may be a base
// class, as in the leap and dig test. No step runs in here, so a caller can still change fields
// before the next one.
template <class T>
T* Spawn(const std::string& name, const Vector3& at) {
  GameObject* t = Resources::LoadTemplate("prefabs/enemies/" + name);
  if (!t) return nullptr;
  GameObject* copy = Instantiate(t, at, Quaternion::identity());
  return copy ? copy->GetComponent<T>() : nullptr;
}

// The monster held in place (the floor ends at +/-30: beyond it a monster would fall).
void Hold(StickmanDefender* monster, const Vector3& at) {
  // Gravity and contacts do not move a kinematic body, so the monster stays put even past the
  // floor's edge. Nothing here switches it back: it lasts for the rest of the test.
  monster->rb->isKinematic = true;
  monster->transform()->setPosition(at);
}

}  // namespace

TEST(EnemyKinds, APunchThrownAfterTheMonsterLeftHitsNothingAndTheBoxerComesOn) {
  EnemyWorld w({.monster = true});
  auto* boxer = Spawn<StickmanEnemyBoxer>("Boxer", {0, 0, 3});
  ASSERT_NE(boxer, nullptr);
  ASSERT_TRUE(w.RunUntil([&] { return boxer->boxing; }, 6.f));
  // Health is read once the boxing has begun but before the monster is moved 12 units back, so the
  // later comparison covers just the punch that should miss.
  const float health = w.monster->health;
  Hold(w.monster, {0, 0, -12});
  ASSERT_TRUE(w.RunUntil([&] { return !boxer->boxing; }, 5.f));
  EXPECT_FLOAT_EQ(w.monster->health, health);
  EXPECT_TRUE(CharacterManager::get()->characterCanMove) << "no glove reached the monster";
  EXPECT_FALSE(boxer->navMeshAgent->isStopped());
  const float before = Flat(boxer->transform()->position(), w.monster->transform()->position());
  // Ending the punch is not enough: the boxer must also close more than 1 unit in 1.5 s, which
  // shows that its agent really walks again.
  w.RunSeconds(1.5f);
  EXPECT_LT(Flat(boxer->transform()->position(), w.monster->transform()->position()), before - 1.f) << "walks after it";
}

TEST(EnemyKinds, APusherChargingIntoAWallStopsThereAndChargesAgainLater) {
  EnemyWorld w({.monster = true});
  GameObject* wall = GameObject::Create("Wall");
  // With a depth of 0.4 around z = 1.8 the wall fills z from 1.6 to 2.0, between the pusher at 4
  // and the monster at 0. A pusher that is held therefore keeps its centre beyond z = 2.
  wall->transform()->setPosition({0, 1, 1.8f});
  wall->AddComponent<BoxCollider>()->size = {6, 2, 0.4f};
  auto* pusher = Spawn<StickmanEnemyPusher>("Pusher", {0, 0, 4});
  ASSERT_NE(pusher, nullptr);
  // The height at rest is kept for comparison, because a blocked charge must also give the pusher
  // back its normal scale.
  const float restY = pusher->transform()->localScale().y;
  int pushes = 0;
  auto watch = pusher->OnEnemyPushing.Subscribe([&] { ++pushes; });
  ASSERT_TRUE(w.RunUntil([&] { return pushes == 1; }, 8.f));
  w.RunSeconds(1.f);
  EXPECT_GT(pusher->transform()->position().z, 2.f) << "the wall holds it";
  EXPECT_TRUE(pusher->pushingEnabled);
  EXPECT_FALSE(pusher->invincible);
  EXPECT_NEAR(pusher->transform()->localScale().y, restY, 1e-3f);
  // The time limit is one whole cycle, the waiting period plus the loading time, with 1 s to
  // spare.
  EXPECT_TRUE(w.RunUntil([&] { return pushes == 2; }, pusher->pushingPeriod + pusher->loadingTime + 1.f));
}

TEST(EnemyKinds, LeapsAndDigsAimedOffTheMeshEndOnItsEdge) {
  struct Case {
    const char* name;
    Vector3 from;
  };
  for (const Case& c : {Case{"Jumper", {0, 0, 28.5f}}, Case{"Mole", {0, 0, 26}}}) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps the first enemy and its moved monster out of the second.
    EnemyWorld w({.monster = true});
    Hold(w.monster, {0, 0, 33});  // beyond the floor's far edge at z = 30
    auto* e = Spawn<StickmanEnemy>(c.name, c.from);
    ASSERT_NE(e, nullptr);
    bool landed = false;
    auto* jumper = dynamic_cast<StickmanEnemyJumper*>(e);
    auto* mole = dynamic_cast<StickmanEnemyMole*>(e);
    // One of the two casts is null in each case, and the choice picks the event that marks the end
    // of that kind's move. A further name in the list that is neither kind would dereference a
    // null mole here.
    engine::Subscription watch = jumper ? jumper->OnJumperStomp.Subscribe([&] { landed = true; })
                                        : mole->OnMoleStopDigging.Subscribe([&] { landed = true; });
    ASSERT_TRUE(w.RunUntil([&] { return landed; }, 10.f));
    w.RunSeconds(1.f);
    EXPECT_LE(e->transform()->position().z, 30.05f);
    // The upper limit alone would also pass for an enemy that never left its place. The jumper
    // starting at 28.5 must get past 29, and the mole starting at 26 past 26.5.
    EXPECT_GT(e->transform()->position().z, c.from.z + 0.5f) << "it did move toward the monster";
    NavMeshHit hit;
    const Vector3 at = e->transform()->position();
    // The height is set to 0 and the search radius is just 0.1, so a place clearly beside the mesh
    // finds nothing.
    EXPECT_TRUE(NavMesh::SamplePosition({at.x, 0.f, at.z}, hit, 0.1f)) << "it is over the mesh";
    if (mole) {
      EXPECT_TRUE(mole->onSurface);
      EXPECT_FALSE(mole->invincible);
      for (auto& r : mole->meshRenderers) EXPECT_TRUE(r->enabled());
    }
  }
}

TEST(EnemyKinds, AJumperLandsAtMostItsMaximumLeapAwayAtItsOwnHeight) {
  EnemyWorld w({.monster = true});
  auto* jumper = Spawn<StickmanEnemyJumper>("Jumper", {0, 0, 8});
  ASSERT_NE(jumper, nullptr);
  ASSERT_TRUE(w.RunUntil([&] { return jumper->flying; }, 4.f));
  // The monster is 8 units away toward -z, so a leap cut to its maximum ends at 8 minus that
  // length. The mark is checked as soon as flying is set, before the landing. This needs a maximum
  // below 8; otherwise the leap would not be cut.
  EXPECT_NEAR(jumper->markedPosition.z, 8.f - jumper->maxJumpDistance, 1e-3f);
  EXPECT_NEAR(jumper->markedPosition.y, 0.f, 0.05f);
}

TEST(EnemyKinds, AShooterWithoutGunsLoadsAndTurnsAndFiresNothing) {
  EnemyWorld w({.monster = true});
  auto* shooter = Spawn<StickmanEnemyShooter>("Shooter", {0, 0, 3});
  ASSERT_NE(shooter, nullptr);
  shooter->weapons.clear();
  engine::LogCapture log;
  const float yaw = shooter->transform()->rotation().eulerAngles().y;
  w.RunSeconds(2.8f);
  EXPECT_TRUE(GameObject::FindObjectsOfType<BulletController>().empty());
  EXPECT_EQ(log.Count("Shooting already"), 0);
  // The difference of two yaws can be negative when the turn passes 360. Adding 720 before the
  // remainder makes it positive: from 350 to 80 is -270, then 450, then 90.
  const float turned = std::fmod(shooter->transform()->rotation().eulerAngles().y - yaw + 720.f, 360.f);
  EXPECT_NEAR(turned, 90.f, 1.f);
}

TEST(EnemyKinds, AShooterWithTwoGunsFiresBothInOneFrame) {
  EnemyWorld w({.monster = true});
  auto* shooter = Spawn<StickmanEnemyShooter>("Shooter", {0, 0, 3});
  ASSERT_NE(shooter, nullptr);
  ASSERT_EQ(shooter->weapons.size(), 2u);
  engine::LogCapture log;
  ASSERT_TRUE(w.RunUntil([&] { return log.Count("Shooting already") > 0; }, 3.f));
  // The wait ends on the first step that logs a shot, so a count of 2 means that both guns fired
  // in that same step. With one gun per step the count would be 1.
  EXPECT_EQ(log.Count("Shooting already"), 2);
}

TEST(EnemyKinds, AnAerialEnemyWithOneWaypointWandersThereAndChasesByTurns) {
  EnemyWorld w({.monster = true});
  auto* aerial = Spawn<StickmanEnemyAerial>("Aerial", {0, 0, 5});
  ASSERT_NE(aerial, nullptr);
  aerial->waypoints = {Vector3(6, 0, 5)};
  // A period of 100 s keeps minions from spawning during the 10 s this test runs.
  aerial->spawningEnemyPeriod = 100.f;
  w.RunSeconds(3.f);
  ASSERT_TRUE(aerial->enemyActivated);
  EXPECT_TRUE(aerial->wanderingPhase);
  EXPECT_LT(Flat(aerial->navMeshAgent->destination(), {6, 0, 5}), 0.3f);
  w.RunSeconds(3.f);  // 4 s after activation: the chase
  EXPECT_FALSE(aerial->wanderingPhase);
  EXPECT_LT(Flat(aerial->navMeshAgent->destination(), {0, 0, 0}), 0.6f);
  // Four seconds later the phase has changed back to wandering. With a single waypoint, 0 is the
  // only valid index, so moving on to the next one must wrap round to it.
  w.RunSeconds(4.f);
  EXPECT_TRUE(aerial->wanderingPhase);
  EXPECT_EQ(aerial->currentWaypointIndex, 0);
}

TEST(EnemyKinds, AnAerialEnemyNeverHasMoreMinionsAliveThanItsLimit) {
  // The huge monster health keeps the minions' hits from ending the level during the run.
  EnemyWorld w({.monster = true, .monsterHealth = 1e6f});
  auto* aerial = Spawn<StickmanEnemyAerial>("Aerial", {0, 0, 5});
  ASSERT_NE(aerial, nullptr);
  aerial->maxEnemies = 3;
  aerial->spawningEnemyPeriod = 1.f;
  int most = 0;
  for (int i = 0; i < 300; ++i) {
    w.rt->Step(EnemyWorld::kDt);
    // The aerial enemy counts in the total too, hence the minus one. The 300 steps make 6 s, time
    // for more than three spawns at one per second, so a peak of exactly 3 shows that the limit
    // was both reached and kept.
    most = std::max(most, w.Total() - 1);
  }
  EXPECT_EQ(most, 3);
  EXPECT_EQ(aerial->currentEnemies, 3);
  for (StickmanEnemy* e : w.controller->LiveEnemies())
    if (e != aerial) {
      e->DecreaseHealth(100.f);
      break;
    }
  w.rt->Step(EnemyWorld::kDt);
  EXPECT_EQ(aerial->currentEnemies, 2) << "a minion's death frees a place";
}

TEST(EnemyKinds, ABombKilledBeforeItGoesOffDiesOnceAndHurtsNobody) {
  // The only wave has to be finished first, so that the bomb's death leaves nothing to wait for
  // and wins the level.
  EnemyWorld w({.waveTimes = {0}, .monster = true});
  w.TapToStart();
  ASSERT_TRUE(w.RunUntil([&] { return w.controller->wavesFinished; }, 2.f));
  auto* bomb = Spawn<StickmanEnemyBomb>("Bomb", {0, 0, 5});
  ASSERT_NE(bomb, nullptr);
  Ref<StickmanEnemyBomb> alive(bomb);
  ASSERT_TRUE(w.RunUntil([&] { return bomb->isInAttackSequence; }, 1.f));
  bomb->DecreaseHealth(100.f);
  // The bomb dies in the middle of its attack sequence. The 6 s leave time for an explosion still
  // pending to show as lost monster health, or for a second death to show as another ending.
  w.RunSeconds(6.f);
  EXPECT_EQ(alive.get(), nullptr);
  EXPECT_FLOAT_EQ(w.monster->health, 100.f);
  EXPECT_EQ(w.Total(), 0);
  EXPECT_EQ(w.endings, std::vector<bool>{true});
}

TEST(EnemyKinds, ABombThatNeverGetsCloseGoesOffWhenItsFuseRunsOut) {
  EnemyWorld w({.monster = true});
  Hold(w.monster, {0, 0, -25});
  auto* bomb = Spawn<StickmanEnemyBomb>("Bomb", {0, 0, 20});
  ASSERT_NE(bomb, nullptr);
  // At 45 units apart the monster is far away, yet this radius still covers it, so the sequence
  // starts without the bomb being close.
  bomb->detectionRadius = 1000.f;
  Ref<StickmanEnemyBomb> alive(bomb);
  // The times are read now because the bomb is gone by the end. Its life is the first wait, the
  // shake and then the fuse; the two checks sit 0.2 s before and 0.2 s after that sum.
  const float lit = StickmanEnemyBomb::kFirstWait + bomb->shakeAnimationDuration;
  const float fuse = bomb->autodestructionTimer;
  w.RunSeconds(lit + fuse - 0.2f);
  EXPECT_NE(alive.get(), nullptr);
  w.RunSeconds(0.4f);
  EXPECT_EQ(alive.get(), nullptr);
  EXPECT_FLOAT_EQ(w.monster->health, 100.f) << "out of its blast";
}

TEST(EnemyKinds, APlantWhoseTargetWalksOutOfReachMidBiteFinishesTheBiteAndRests) {
  EnemyWorld w({.monster = true});
  auto* plant = Spawn<StickmanEnemyPlant>("Plant", {0, 0, 2.2f});
  ASSERT_NE(plant, nullptr);
  ASSERT_TRUE(w.RunUntil([&] { return plant->bitting; }, 6.f));
  const float health = w.monster->health;
  // This widens the gap from 2.2 to 8.2 units while the bite is under way. The bite must still run
  // to its end without damage, and the head must be back at its resting place 0.2 s later.
  Hold(w.monster, {0, 0, -6});
  ASSERT_TRUE(w.RunUntil([&] { return !plant->bitting; }, 3.f));
  EXPECT_FLOAT_EQ(w.monster->health, health);
  w.RunSeconds(0.2f);
  EXPECT_LT(Vector3::Distance(plant->head->position(), plant->originalHeadPlaceholder->position()), 0.05f);
  // Waiting 1 s beyond the cooldown rules out that the plant is idle merely because it is still
  // resting.
  w.RunSeconds(plant->biteCooldown + 1.f);
  EXPECT_FALSE(plant->bitting) << "out of reach: no new bite";
}

TEST(EnemyKinds, AMoleUnderGroundCannotBeHurtNorSeen) {
  EnemyWorld w({.monster = true});
  auto* mole = Spawn<StickmanEnemyMole>("Mole", {0, 0, 6});
  ASSERT_NE(mole, nullptr);
  ASSERT_TRUE(w.RunUntil([&] { return !mole->onSurface; }, 8.f));
  const float health = mole->health;
  // Both ways of being hurt are tried, direct damage and a projectile hit, since the protection
  // has to hold for each.
  mole->GetDamage(2.f, w.monster->transform());
  mole->GetProjectileHit(w.monster->transform());
  EXPECT_FLOAT_EQ(mole->health, health);
  for (auto& r : mole->meshRenderers) EXPECT_FALSE(r->enabled());
}

TEST(EnemyKinds, APusherCannotBeHurtWhileItChargesAndCanRightAfterTheLaunch) {
  EnemyWorld w({.monster = true});
  auto* pusher = Spawn<StickmanEnemyPusher>("Pusher", {0, 0, 4});
  ASSERT_NE(pusher, nullptr);
  bool loading = false, launched = false;
  auto a = pusher->OnEnemyLoading.Subscribe([&] { loading = true; });
  auto b = pusher->OnEnemyStunned.Subscribe([&] { launched = true; });
  ASSERT_TRUE(w.RunUntil([&] { return loading; }, 8.f));
  const float health = pusher->health;
  pusher->GetDamage(1.f, w.monster->transform());
  EXPECT_FLOAT_EQ(pusher->health, health);
  ASSERT_TRUE(w.RunUntil([&] { return launched; }, 3.f));
  // No step runs between the launch being noticed and this hit, so the protection must already be
  // off when the wait returns.
  pusher->GetDamage(1.f, w.monster->transform());
  EXPECT_FLOAT_EQ(pusher->health, health - 1.f);
  ASSERT_FALSE(pusher->previousColor.empty()) << "its first tint remembers the colours before it";
}

TEST(EnemyKinds, ABlobSplitAtTheLastDeathKeepsTheLevelGoingUntilTheLastHalfDies) {
  EnemyWorld w({.waveTimes = {0}, .monster = true, .monsterHealth = 1e6f});
  w.TapToStart();
  ASSERT_TRUE(w.RunUntil([&] { return w.controller->wavesFinished; }, 2.f));
  auto* blob = Spawn<StickmanEnemyBlob>("Blob", {0, 0, 6});
  ASSERT_NE(blob, nullptr);
  w.rt->Step(EnemyWorld::kDt);
  EXPECT_EQ(w.Total(), 1);
  int deaths = 0;
  // One blob splits into 2, those into 4, and the last 4 leave nothing: 1 + 2 + 4 gives the 7
  // deaths counted below.
  const std::vector<int> expected = {2, 4, 0};  // alive after each generation is killed
  for (int alive : expected) {
    // The list is copied before the killing starts, so halves born in the loop are left for the
    // next round and each generation is killed separately.
    std::vector<StickmanEnemy*> generation = w.controller->LiveEnemies();
    for (StickmanEnemy* e : generation) {
      e->DecreaseHealth(100.f);
      ++deaths;
    }
    w.RunSeconds(0.1f);
    EXPECT_EQ(w.Total(), alive);
    // As long as halves are alive, no ending may have been announced. The last round is left out
    // because its deaths are the ones that must win.
    if (alive > 0) EXPECT_TRUE(w.endings.empty()) << "won with " << alive << " halves alive";
  }
  EXPECT_EQ(deaths, 7);
  EXPECT_EQ(w.endings, std::vector<bool>{true});
}
