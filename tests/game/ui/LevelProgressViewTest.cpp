// The HUD's level progress: the bar grows in at the start, fills with the share of the level's enemies beaten
// (planned ones not yet out included) and counts those left.
#include "game/ui/LevelProgressView.h"

#include <gtest/gtest.h>

#include "game/ui/ProgressBarController.h"
#include "tests/game/enemies/EnemyWorld.h"

using namespace enemytest;

// Runs the view against two real spawn points, each planned for one wave of two enemies, the first
// due at 0 s and the second at 30 s. The bar is built by hand and ticked along with the world,
// first before the tap to start and then after it. One spawned enemy is then beaten, and the share
// and the count are read back from both the view and the bar.
TEST(LevelProgressView, FillsWithTheShareOfTheLevelsEnemiesBeaten) {
  EnemyWorld w{WorldOptions{.waveTimes = {0, 30}, .display = false, .monster = true}};
  StickmanEnemy* type = w.MakeTemplate(3.f);
  EnemySpawnPoint* first = w.MakeSpawnPoint({0, 0, 8}, 0, type, {2});
  EnemySpawnPoint* second = w.MakeSpawnPoint({4, 0, 8}, 1, type, {2});
  first->SpawnWave();
  second->SpawnWave();

  GameObject* barObject = GameObject::CreateWith<RectTransform>("ProgressBar");
  // Starting from zero scale means the later check for 1 proves the bar was grown, not left at a
  // default.
  barObject->transform()->setLocalScale(Vector3::zero());
  auto* bar = barObject->AddComponent<ProgressBarController>();
  bar->barFiller = GameObject::CreateWith<RectTransform>("Fill", barObject->transform())->AddComponent<Image>();
  bar->personsCounter = GameObject::CreateWith<RectTransform>("Count", barObject->transform())->AddComponent<Text>();
  auto* view = barObject->AddComponent<LevelProgressView>();
  w.RunSeconds(0.2f);
  EXPECT_EQ(view->LevelEnemies(), 4);
  EXPECT_FLOAT_EQ(bar->barFiller->fillAmount, 0.f);
  EXPECT_EQ(bar->personsCounter->text, "4");

  w.TapToStart();
  w.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(barObject->transform()->localScale().x, 1.f) << "shown when the fight starts";

  // One kill of four planned enemies gives 1 / 4 = 0.25 and leaves 3 on the counter. A share of
  // the two spawned ones alone would read 0.5.
  ASSERT_EQ(first->spawnedEnemyList.size(), 2u);
  first->spawnedEnemyList[0]->DecreaseHealth(100.f);
  w.RunSeconds(0.1f);
  EXPECT_EQ(view->killed(), 1);
  EXPECT_FLOAT_EQ(view->Progress(), 0.25f) << "the second wave's enemies count before they are out";
  EXPECT_NEAR(bar->barFiller->fillAmount, 0.25f, 1e-5f);
  EXPECT_EQ(bar->personsCounter->text, "3");
}
