// The enemy side of a level's timeline: row planning, pre-spawning one hidden enemy per frame, waves revealed at
// their times with the countdown display, the win on the last death after the last wave, kill-all.
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "engine/core/Debug.h"

using namespace enemytest;

namespace {

// An empty pointer counts as not visible. The check uses the state in the hierarchy, so an enemy
// below an inactive parent is not visible either, whatever its own flag says.
bool Visible(const StickmanEnemy* e) { return e && e->gameObject()->activeInHierarchy(); }

// Empty references are left out, so an index into the result can differ from the index in
// spawnedEnemyList.
std::vector<StickmanEnemy*> Spawned(const EnemySpawnPoint* p) {
  std::vector<StickmanEnemy*> out;
  for (auto& r : p->spawnedEnemyList)
    if (r) out.push_back(r.get());
  return out;
}

}  // namespace

TEST(EnemySpawnPointTest, RowsOfThreeAndOneAreCentredOnTheForwardLine) {
  EnemyWorld w;
  StickmanEnemy* type = w.MakeTemplate();
  EnemySpawnPoint* p = w.MakeSpawnPoint({2, 0, 5}, 0, type, {3, 1});
  // Turned a quarter: right is -z, forward is +x, so the layout must follow the point's own axes.
  p->transform()->setRotation(Quaternion::Euler(0, 90, 0));
  p->PlanRows();

  const Vector3 right = p->transform()->right(), forward = p->transform()->forward();
  const Vector3 c{2, 0, 5};
  // Neighbours in a row are 0.3 apart, starting on the right, and the next row lies 1 further
  // forward. With right = -z and forward = +x, the point at (2, 0, 5) gives (2, 0, 4.7), (2, 0,
  // 5), (2, 0, 5.3) and, for the row of one, (3, 0, 5).
  const std::vector<Vector3> expected = {c + right * 0.3f, c, c - right * 0.3f, c + forward * 1.f};
  ASSERT_EQ(p->enemyPositions.size(), expected.size());
  ASSERT_EQ(p->enemyList.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(Vector3::Distance(p->enemyPositions[i], expected[i]), 0.f, 1e-4f) << "placement " << i;
    EXPECT_EQ(p->enemyList[i].get(), type);
  }
}

TEST(EnemySpawnPointTest, PreSpawnsOneHiddenEnemyPerFrameAndCountsEachOnce) {
  EnemyWorld w;
  EnemySpawnPoint* p = w.MakeSpawnPoint({0, 0, 8}, 0, w.MakeTemplate(), {3, 1});
  LogCapture log;
  p->SpawnWave();
  EXPECT_TRUE(log.Contains("Pre-spawning wave"));

  w.rt->Step(EnemyWorld::kDt);  // the frame it waits first
  // Each further frame makes exactly one enemy, and the total rises with it although the enemy is
  // still hidden. A wave that has not been revealed therefore already counts as enemies left to
  // kill.
  for (size_t made = 1; made <= 4; ++made) {
    w.rt->Step(EnemyWorld::kDt);
    EXPECT_EQ(Spawned(p).size(), made);
    EXPECT_EQ(w.Total(), static_cast<int>(made));
  }
  w.RunSeconds(0.2f);
  EXPECT_TRUE(p->alreadySpawned);
  ASSERT_EQ(Spawned(p).size(), 4u);
  EXPECT_EQ(w.Live(), 4u);
  for (StickmanEnemy* e : Spawned(p)) {
    EXPECT_FALSE(Visible(e));
    // Copies face the world's -z.
    EXPECT_NEAR(Vector3::Distance(e->transform()->forward(), Vector3::back()), 0.f, 1e-4f);
  }

  // Revealing activates objects that were counted when they were made. Counting them again on
  // activation would bring the total to 8, and four deaths could then not bring it back to zero.
  p->ActivateWave();
  w.RunSeconds(1.2f);  // the reveal tween keeps the size
  for (StickmanEnemy* e : Spawned(p)) {
    EXPECT_TRUE(Visible(e));
    EXPECT_NEAR(e->transform()->localScale().x, 1.f, 1e-4f);
  }
  EXPECT_EQ(w.Total(), 4) << "a revealed enemy is not counted again";
  EXPECT_EQ(w.Live(), 4u);
}

TEST(EnemySpawnPointTest, EnemiesMadeAfterTheirWaveWasRevealedJoinIt) {
  EnemyWorld w;
  EnemySpawnPoint* p = w.MakeSpawnPoint({0, 0, 8}, 0, w.MakeTemplate(), {3});
  p->SpawnWave();
  // The first frame is the one spent waiting and the second makes one enemy, so the reveal finds
  // one of three. The other two come later and have to show themselves, as ActivateWave is not
  // called again.
  w.rt->Step(EnemyWorld::kDt);
  w.rt->Step(EnemyWorld::kDt);
  p->ActivateWave();  // one made so far
  w.RunSeconds(0.2f);
  ASSERT_EQ(Spawned(p).size(), 3u);
  for (StickmanEnemy* e : Spawned(p)) EXPECT_TRUE(Visible(e));
}

TEST(WaveSequenceTest, WavesOfFiveAndTenSecondsAppearAtTheirTimesAndTheSecondIsFinal) {
  EnemyWorld w({.waveTimes = {5, 10}});
  StickmanEnemy* type = w.MakeTemplate();
  EnemySpawnPoint* first = w.MakeSpawnPoint({-3, 0, 8}, 0, type, {2});
  EnemySpawnPoint* second = w.MakeSpawnPoint({3, 0, 8}, 1, type, {1});
  first->SpawnWave();
  second->SpawnWave();
  w.RunSeconds(0.5f);
  ASSERT_EQ(Spawned(first).size(), 2u);
  ASSERT_EQ(Spawned(second).size(), 1u);

  // Countdowns follow one another, so the times add up: wave 0 comes 5 s after the tap and wave 1
  // another 10 s later, at 15 s. The checks look on both sides of each moment, at 4.9 and 5.1 s,
  // then at 14.8 and 15.1 s.
  w.TapToStart();
  EXPECT_FALSE(w.controller->wavesFinished);
  EXPECT_EQ(w.display->waveLabelText->text, "WAVE 1");
  EXPECT_FALSE(w.display->isFinalWave);
  EXPECT_TRUE(w.display->globalPanel->activeSelf());

  w.RunSeconds(4.9f);
  EXPECT_FALSE(Visible(Spawned(first)[0]));
  w.RunSeconds(0.2f);
  EXPECT_TRUE(Visible(Spawned(first)[0]));
  EXPECT_TRUE(Visible(Spawned(first)[1]));
  EXPECT_FALSE(Visible(Spawned(second)[0]));
  EXPECT_EQ(w.display->waveLabelText->text, "FINAL WAVE");
  EXPECT_TRUE(w.display->isFinalWave);
  EXPECT_EQ(w.display->currentWave, 1);

  w.RunSeconds(9.7f);
  EXPECT_FALSE(Visible(Spawned(second)[0]));
  EXPECT_FALSE(w.controller->wavesFinished);
  w.RunSeconds(0.3f);
  EXPECT_TRUE(Visible(Spawned(second)[0]));
  EXPECT_TRUE(w.controller->wavesFinished);
  w.RunSeconds(1.f);
  EXPECT_FALSE(w.display->globalPanel->activeSelf()) << "the display hides after the last wave";
}

TEST(WaveSequenceTest, ALevelDecidedDuringACountdownSpawnsNoFurtherWaveAndHidesTheDisplay) {
  EnemyWorld w({.waveTimes = {5, 10}});
  StickmanEnemy* type = w.MakeTemplate();
  EnemySpawnPoint* first = w.MakeSpawnPoint({-3, 0, 8}, 0, type, {1});
  EnemySpawnPoint* second = w.MakeSpawnPoint({3, 0, 8}, 1, type, {1});
  first->SpawnWave();
  second->SpawnWave();
  w.RunSeconds(0.5f);
  w.TapToStart();
  w.RunSeconds(5.5f);
  ASSERT_TRUE(Visible(Spawned(first)[0]));
  ASSERT_EQ(w.display->waveLabelText->text, "FINAL WAVE");

  w.gm->currentState = GameState::Results;  // the monster fell during the final countdown
  // The level is decided at 5.5 s and the second wave was due at 15 s; running on to 16.5 s passes
  // that moment. wavesFinished becomes true all the same, although the last wave was not revealed.
  w.RunSeconds(11.f);
  EXPECT_FALSE(Visible(Spawned(second)[0])) << "no wave behind the results";
  EXPECT_TRUE(w.controller->wavesFinished);
  EXPECT_FALSE(w.display->globalPanel->activeSelf());
}

TEST(WaveSequenceTest, TheLastDeathAfterTheLastWaveWinsOnceAndNoneBefore) {
  EnemyWorld w({.waveTimes = {1, 1}});
  StickmanEnemy* type = w.MakeTemplate(2.f);
  EnemySpawnPoint* p0 = w.MakeSpawnPoint({0, 0, 8}, 0, type, {2});
  EnemySpawnPoint* p1 = w.MakeSpawnPoint({4, 0, 8}, 1, type, {1});
  p0->SpawnWave();
  p1->SpawnWave();
  w.RunSeconds(0.3f);
  ASSERT_EQ(w.Total(), 3);
  w.TapToStart();
  w.RunSeconds(1.2f);  // wave 0 out

  // Both of wave 0 die before the last wave: no win, even though nothing visible is left.
  for (StickmanEnemy* e : Spawned(p0)) e->DecreaseHealth(5.f);
  w.rt->Step(EnemyWorld::kDt);
  // What is left is the hidden enemy of the last wave, counted since it was made: 3 - 2 = 1, so
  // the total has not reached zero and the win has to wait.
  EXPECT_EQ(w.Total(), 1);
  EXPECT_EQ(w.Wins(), 0);
  EXPECT_FALSE(w.gm->gameEnded);

  w.RunSeconds(1.2f);
  ASSERT_TRUE(w.controller->wavesFinished);
  LogCapture log;
  Spawned(p1)[0]->DecreaseHealth(5.f);
  w.RunSeconds(0.2f);
  EXPECT_TRUE(log.Contains("Stickman enemies: 0"));
  EXPECT_EQ(w.Total(), 0);
  EXPECT_EQ(w.Live(), 0u);
  EXPECT_TRUE(w.gm->gameEnded);
  EXPECT_EQ(w.endings, std::vector<bool>{true}) << "EndGame(true) exactly once";
}

TEST(WaveSequenceTest, WithoutWavesTheFirstDeathToZeroWins) {
  // With no times listed there is nothing to wait for, so wavesFinished is true right after the
  // tap and a total of zero wins from then on.
  EnemyWorld w({.waveTimes = {}});
  StickmanEnemy* a = w.MakeEnemy({0, 0, 6});
  w.rt->Step(EnemyWorld::kDt);
  w.TapToStart();
  EXPECT_TRUE(w.controller->wavesFinished);
  EXPECT_EQ(w.Total(), 1);
  a->DecreaseHealth(10.f);
  w.rt->Step(EnemyWorld::kDt);
  EXPECT_EQ(w.endings, std::vector<bool>{true});
}

TEST(WaveSequenceTest, WithoutADisplayWavesFollowTheirTimes) {
  EnemyWorld w({.waveTimes = {2}, .display = false});
  EnemySpawnPoint* p = w.MakeSpawnPoint({0, 0, 8}, 0, w.MakeTemplate(), {1});
  p->SpawnWave();
  w.RunSeconds(0.2f);
  w.TapToStart();
  w.RunSeconds(2.2f);
  ASSERT_EQ(Spawned(p).size(), 1u);
  EXPECT_TRUE(Visible(Spawned(p)[0]));
  EXPECT_TRUE(w.controller->wavesFinished);
}

TEST(KillAllEnemiesTest, EveryEnemyDiesAndATougherOneInALaterFrame) {
  EnemyWorld w;
  w.MakeEnemy({-2, 0, 6}, 5.f, "Weak");
  StickmanEnemy* tough = w.MakeEnemy({2, 0, 6}, 15000.f, "Tough");
  EnemySpawnPoint* p = w.MakeSpawnPoint({0, 0, 8}, 3, w.MakeTemplate(), {1});
  p->SpawnWave();
  w.RunSeconds(0.2f);  // one hidden enemy as well
  ASSERT_EQ(w.Live(), 3u);

  // A first pass runs inside the call and kills the weak and the hidden enemy, which leaves 3 - 2
  // = 1. The one with 15000 health outlives it and needs a later frame, so the field need not be
  // empty when the call returns.
  w.controller->KillAllEnemies();
  EXPECT_EQ(w.Live(), 1u) << "the first pass leaves only the enemy above 10000 health";
  EXPECT_FALSE(tough->isDead);
  w.rt->Step(EnemyWorld::kDt);
  w.rt->Step(EnemyWorld::kDt);
  EXPECT_EQ(w.Live(), 0u);
  EXPECT_EQ(w.Total(), 0);
}

TEST(KillAllEnemiesTest, TheLevelLoopsWinClearsTheField) {
  EnemyWorld w;
  w.MakeEnemy({0, 0, 6});
  w.MakeEnemy({1, 0, 6});
  w.rt->Step(EnemyWorld::kDt);
  w.gm->EndGame(true);
  w.RunSeconds(0.1f);
  EXPECT_EQ(w.Live(), 0u);
  EXPECT_EQ(w.endings, std::vector<bool>{true});
}

// hidden and extraRadius may be shorter than enemies: an enemy without an entry stays visible and
// keeps the radius it was made with.
struct ClosestCase {
  const char* name;
  std::vector<Vector3> enemies;  // in live-list order
  std::vector<bool> hidden;
  std::vector<float> extraRadius;
  float range;
  int expected;  // index into enemies, -1: none
};

class GetClosestEnemyTest : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(GetClosestEnemyTest, PicksTheNearestVisibleInRange) {
  const ClosestCase& c = GetParam();
  EnemyWorld w;
  Transform* from = GameObject::Create("Searcher")->transform();
  std::vector<StickmanEnemy*> made;
  for (size_t i = 0; i < c.enemies.size(); ++i) {
    StickmanEnemy* e = w.MakeEnemy(c.enemies[i], 3.f, "E" + std::to_string(i));
    if (i < c.extraRadius.size()) e->extraRadius = c.extraRadius[i];
    made.push_back(e);
  }
  w.rt->Step(EnemyWorld::kDt);
  for (size_t i = 0; i < c.hidden.size(); ++i)
    if (c.hidden[i]) made[i]->gameObject()->SetActive(false);
  StickmanEnemy* got = EnemyController::GetClosestEnemy(from, c.range);
  EXPECT_EQ(got, c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)]);
}

// Three equal distances of 3 give the first in the list. At distance 5 and range 4, an extra
// radius of 1.5 brings the enemy into reach, as 5 - 1.5 = 3.5. A hidden enemy still takes part in
// the search: when it is the nearest, the result is none, even with a visible one in range at
// distance 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetClosestEnemyTest,
    ::testing::Values(
        ClosestCase{"Nearest", {{0, 0, 5}, {0, 0, 2}, {0, 0, 3}}, {}, {}, 10.f, 1},
        ClosestCase{"TieKeepsListOrder", {{3, 0, 0}, {0, 0, 3}, {-3, 0, 0}}, {}, {}, 10.f, 0},
        ClosestCase{"OutOfRange", {{0, 0, 5}}, {}, {}, 4.f, -1},
        ClosestCase{"ExtraRadiusReaches", {{0, 0, 5}}, {}, {1.5f}, 4.f, 0},
        ClosestCase{"HiddenNearestHidesTheRest", {{0, 0, 4}, {0, 0, 2}}, {false, true}, {}, 10.f, -1},
        ClosestCase{"HiddenFartherIsIgnored", {{0, 0, 4}, {0, 0, 2}}, {true, false}, {}, 10.f, 1},
        ClosestCase{"Empty", {}, {}, {}, 10.f, -1}),
    [](const auto& info) { return std::string(info.param.name); });
