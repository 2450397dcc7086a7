// The small spawning helpers: the periodic spawner (two copies a period, more loops on request) and the
// spawner layout from a level's authored waves.
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "game/enemies/AutomaticEnemySpawner.h"
#include "game/enemies/EnemySpawnTrigger.h"
#include "game/enemies/LevelEnemyComposition.h"
#include "game/enemies/OnDefenderEnterTrigger.h"
#include "game/enemies/SpawnReplaceHelper.h"

using namespace enemytest;

TEST(AutomaticEnemySpawnerTest, TwoEnemiesEveryPeriodAndAnotherLoopOnRequest) {
  EnemyWorld w;
  GameObject* go = GameObject::Create("Spawner");
  go->transform()->setPosition({0, 0, 10});
  go->SetActive(false);
  auto* spawner = go->AddComponent<AutomaticEnemySpawner>();
  spawner->enemyPrefab = w.MakeTemplate();
  spawner->spawningEnemyPeriod = 1.f;
  go->SetActive(true);

  w.RunSeconds(0.9f);
  EXPECT_EQ(w.Live(), 0u);
  w.RunSeconds(0.2f);
  EXPECT_EQ(w.Live(), 2u);
  EXPECT_EQ(w.Total(), 2);
  spawner->StartSpawning();  // its first pair comes a full period from now
  w.RunSeconds(1.1f);
  EXPECT_EQ(w.Live(), 6u) << "the first loop and the new one each made two";
}

TEST(SpawnReplaceHelperTest, OneSpawnerPerWaveWithTriggersOnTheLevelsZonesInOrder) {
  EnemyWorld w;
  // The spawner template: a spawn point with its trigger child.
  GameObject* holder = GameObject::Create("Templates");
  holder->SetActive(false);
  GameObject* spawnerGo = GameObject::Create("Spawner", holder->transform());
  auto* point = spawnerGo->AddComponent<EnemySpawnPoint>();
  point->waveType = 0;
  GameObject* triggerGo = GameObject::Create("Trigger", spawnerGo->transform());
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
  const std::vector<std::pair<Vector3, bool>> waves = {
      {{1, 0, 1}, false}, {{2, 0, 2}, false}, {{3, 0, 3}, true}, {{4, 0, 4}, false}};
  for (const auto& [at, withPrevious] : waves) {
    GameObject* marker = GameObject::Create("Marker", levelGo->transform());
    marker->transform()->setPosition(at);
    EnemyWave wave;
    wave.spawnPoint = marker->transform();
    wave.startWithPreviousWave = withPrevious;
    composition->levelWaves.push_back(wave);
  }
  levelGo->SetActive(true);
  auto* helper = GameObject::Create("Helper")->AddComponent<SpawnReplaceHelper>();
  helper->level = level;
  helper->spawnerPrefab = point;
  helper->setEnabled(false);
  helper->setEnabled(true);

  std::vector<EnemySpawnPoint*> made;
  for (auto* p : levelGo->GetComponentsInChildren<EnemySpawnPoint>()) made.push_back(p);
  ASSERT_EQ(made.size(), 4u);
  ASSERT_EQ(helper->triggers.size(), 2u);
  // Wave 0: origin; wave 1: zone 0; wave 2 starts with wave 1: zone 0 again; wave 3: zone 1.
  const std::vector<Vector3> triggersAt = {{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}};
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_NEAR(Vector3::Distance(made[i]->transform()->position(), waves[i].first), 0.f, 1e-4f) << i;
    auto* trigger = made[i]->GetComponentInChildren<EnemySpawnTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_NEAR(Vector3::Distance(trigger->transform()->position(), triggersAt[i]), 0.f, 1e-4f) << i;
    EXPECT_EQ(trigger->spawner.get(), made[i]) << "each copy's trigger serves its own copy";
  }
}
