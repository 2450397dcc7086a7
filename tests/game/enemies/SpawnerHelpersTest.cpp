// The small spawning helpers: the periodic spawner (two copies a period of the fight, for a bounded number of
// rounds, more loops on request) and the spawner layout from a level's authored waves.
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "game/enemies/AutomaticEnemySpawner.h"
#include "game/enemies/EnemySpawnTrigger.h"
#include "game/enemies/LevelEnemyComposition.h"
#include "game/enemies/OnDefenderEnterTrigger.h"
#include "game/enemies/SpawnReplaceHelper.h"

using namespace enemytest;

TEST(AutomaticEnemySpawnerTest, PairsEveryPeriodOfTheFightForItsRoundsAndAnotherLoopOnRequest) {
  EnemyWorld w;
  GameObject* go = GameObject::Create("Spawner");
  go->transform()->setPosition({0, 0, 10});
  go->SetActive(false);
  auto* spawner = go->AddComponent<AutomaticEnemySpawner>();
  spawner->enemyPrefab = w.MakeTemplate();
  spawner->spawningEnemyPeriod = 1.f;
  spawner->spawnRounds = 2;
  go->SetActive(true);

  // Three full periods outside the Playing state make nothing, and they are not saved up either:
  // once play begins the first pair needs a whole period, so there is none at 0.9 s and there are
  // two at 1.1 s.
  w.RunSeconds(3.f);
  EXPECT_EQ(w.Live(), 0u) << "nothing while the monster is still being drawn";
  w.gm->currentState = GameState::Playing;
  w.RunSeconds(0.9f);
  EXPECT_EQ(w.Live(), 0u);
  w.RunSeconds(0.2f);
  EXPECT_EQ(w.Live(), 2u);
  EXPECT_EQ(w.Total(), 2);
  // The two loops overlap from here, 1.1 s into play. The first makes its second pair at 2.0 s,
  // the new one makes pairs at 2.1 s and 3.1 s, so the check at 2.2 s sees 2 + 2 + 2 = 6 and the
  // last one 8.
  spawner->StartSpawning();  // its first pair comes a full period from now
  w.RunSeconds(1.1f);
  EXPECT_EQ(w.Live(), 6u) << "the first loop and the new one each made two";
  w.RunSeconds(3.f);
  EXPECT_EQ(w.Live(), 8u) << "the first loop ended after its two rounds, the second after its own two";
}

TEST(AutomaticEnemySpawnerTest, StopsWhenTheLevelEnds) {
  EnemyWorld w;
  w.gm->currentState = GameState::Playing;
  auto* spawner = GameObject::Create("Spawner")->AddComponent<AutomaticEnemySpawner>();
  spawner->enemyPrefab = w.MakeTemplate();
  spawner->spawningEnemyPeriod = 1.f;
  // Five rounds would make ten enemies by 5 s, and the test runs past 6 s, so a count that stays
  // at two comes from the change of state and not from the rounds running out.
  spawner->spawnRounds = 5;
  w.RunSeconds(1.1f);
  ASSERT_EQ(w.Live(), 2u);
  w.gm->currentState = GameState::Results;
  w.RunSeconds(5.f);
  EXPECT_EQ(w.Live(), 2u);
}

TEST(SpawnReplaceHelperTest, OneSpawnerPerWaveWithItsSquadsCountdownAndTriggerOnTheLevelsZonesInOrder) {
  EnemyWorld w;
  StickmanEnemy* walker = w.MakeTemplate();
  // The two templates must differ in health, since the last loop tells which template a copy came
  // from by that value alone.
  StickmanEnemy* tough = w.MakeTemplate(9.f);
  // The spawner template: a spawn point with its trigger child.
  GameObject* holder = GameObject::Create("Templates");
  holder->SetActive(false);
  GameObject* spawnerGo = GameObject::Create("Spawner", holder->transform());
  auto* point = spawnerGo->AddComponent<EnemySpawnPoint>();
  point->waveType = 0;
  EnemyGroup fallback;  // the template's own row, kept by a wave that names no squads
  fallback.enemyType = walker;
  fallback.enemyCount = 1;
  point->enemyGroups = {fallback};
  GameObject* triggerGo = GameObject::Create("Trigger", spawnerGo->transform());
  // This reference leads to the template's own spawn point; in a copy it has to lead to the copy
  // instead, or its trigger would drive the template.
  triggerGo->AddComponent<EnemySpawnTrigger>()->spawner = point;

  GameObject* levelGo = GameObject::Create("Level");
  levelGo->SetActive(false);
  auto* level = levelGo->AddComponent<LevelView>();
  auto* composition = levelGo->AddComponent<LevelEnemyComposition>();
  const std::vector<Vector3> zones = {{0, 0, 5}, {0, 0, 10}};
  for (const Vector3& z : zones) {
    GameObject* zone = GameObject::Create("Zone", levelGo->transform());
    zone->transform()->setPosition(z);
    zone->AddComponent<OnDefenderEnterTrigger>();
  }
  struct Case {
    Vector3 at;
    bool withPrevious;
    std::vector<std::pair<StickmanEnemy*, int>> squads;  // none: the template's row
    int countdown;                                        // the timed wave that reveals it
    Vector3 triggerAt;
  };
  // Wave 0: origin; wave 1: zone 0; wave 2 starts with wave 1: zone 0 again, same countdown; wave 3: zone 1.
  const std::vector<Case> waves = {
      {{1, 0, 1}, false, {{walker, 2}}, 0, {0, 0, 0}},
      {{2, 0, 2}, false, {{tough, 1}, {walker, 3}}, 1, {0, 0, 5}},
      {{3, 0, 3}, true, {}, 1, {0, 0, 5}},
      {{4, 0, 4}, false, {{tough, 2}}, 2, {0, 0, 10}},
  };
  for (const Case& c : waves) {
    GameObject* marker = GameObject::Create("Marker", levelGo->transform());
    marker->transform()->setPosition(c.at);
    EnemyWave wave;
    wave.spawnPoint = marker->transform();
    wave.startWithPreviousWave = c.withPrevious;
    for (const auto& [enemy, count] : c.squads) {
      EnemySquad squad;
      squad.enemyType = enemy->gameObject();
      squad.enemyCount = count;
      wave.enemySquads.push_back(squad);
    }
    composition->levelWaves.push_back(wave);
  }
  levelGo->SetActive(true);
  auto* helper = GameObject::Create("Helper")->AddComponent<SpawnReplaceHelper>();
  helper->level = level;
  helper->spawnerPrefab = point;
  // The helper was added to an active object before its level and prefab were set, so it is
  // switched off and on to run its enabling step with both in place.
  helper->setEnabled(false);
  helper->setEnabled(true);

  // Searching below the level leaves out the template, which sits under another root. The checks
  // pair made[i] with waves[i], so the spawners have to come in the order of the waves.
  std::vector<EnemySpawnPoint*> made;
  for (auto* p : levelGo->GetComponentsInChildren<EnemySpawnPoint>()) made.push_back(p);
  ASSERT_EQ(made.size(), 4u);
  ASSERT_EQ(helper->triggers.size(), 2u);
  for (size_t i = 0; i < made.size(); ++i) {
    const Case& c = waves[i];
    EXPECT_NEAR(Vector3::Distance(made[i]->transform()->position(), c.at), 0.f, 1e-4f) << i;
    EXPECT_EQ(made[i]->waveType, c.countdown) << i;
    auto* trigger = made[i]->GetComponentInChildren<EnemySpawnTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_NEAR(Vector3::Distance(trigger->transform()->position(), c.triggerAt), 0.f, 1e-4f) << i;
    EXPECT_EQ(trigger->spawner.get(), made[i]) << "each copy's trigger serves its own copy";
  }
  // Pre-spawning makes the wave's own enemies, hidden, one per frame.
  w.RunSeconds(0.5f);
  // Squads are laid out in their listed order: {tough, 1} and {walker, 3} give one tough and then
  // three walkers. Wave 2 names none and gets the single walker of the template's row.
  const std::vector<std::vector<StickmanEnemy*>> expected = {
      {walker, walker}, {tough, walker, walker, walker}, {walker}, {tough, tough}};
  for (size_t i = 0; i < made.size(); ++i) {
    ASSERT_EQ(made[i]->spawnedEnemyList.size(), expected[i].size()) << i;
    for (size_t k = 0; k < expected[i].size(); ++k) {
      StickmanEnemy* e = made[i]->spawnedEnemyList[k].get();
      ASSERT_NE(e, nullptr);
      EXPECT_FALSE(e->gameObject()->activeSelf()) << "hidden until its countdown ends";
      EXPECT_EQ(e->health, expected[i][k]->health) << i << "/" << k;
    }
  }
}
