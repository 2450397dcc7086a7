// The reward screens met in play by the autopilot, from a fresh data folder: keys picked up in levels 2 to 4
// open the chest screen after level 4's win and its prizes are stored; the keep-or-lose gauge fills over the
// same levels and its item is taken; the boss level shows its loot screen and the loot reaches the balance;
// the monster's death in a level that binds the save-me popup shows it, and the revival goes on with the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/common/ShopItemKeys.h"
#include "game/flow/GameManager.h"
#include "game/meta/SaveMePopupController.h"
#include "game/studio/PrefKeys.h"
#include "tests/scenario/AutoplayRun.h"

namespace {

using engine::Prefs;

bool Saw(const autopilot::LevelRecord& r, const std::string& screen) {
  return std::find(r.screens.begin(), r.screens.end(), screen) != r.screens.end();
}

std::string Describe(const autopilot::Autopilot& pilot) { return pilot.Report().dump(1); }

TEST(RewardScreens, KeysOfLevelsTwoToFourOpenTheChestsAndTheGaugeFillsToItsItem) {
  AutoplayRun run(4);
  // Keys and gauge as each level ends.
  std::vector<int> keys, gauge;
  auto look = [&] {
    if (run.pilot->levels().size() != keys.size()) {
      keys.push_back(Prefs::GetInt(PrefKeys::CurrentKeys, 0));
      gauge.push_back(Prefs::GetInt(PrefKeys::GetItOrLooseItCurrentCompletion, 0));
    }
    return false;
  };
  run.PlayUntil(look, 60 * 60 * 20);
  look();
  ASSERT_TRUE(run.pilot->finished()) << Describe(*run.pilot);
  const auto& levels = run.pilot->levels();
  ASSERT_EQ(levels.size(), 4u) << Describe(*run.pilot);
  for (const auto& r : levels) ASSERT_EQ(r.result, "win") << Describe(*run.pilot);
  EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 0})) << Describe(*run.pilot);
  EXPECT_FALSE(Saw(levels[2], "chest"));
  EXPECT_TRUE(Saw(levels[3], "chest")) << Describe(*run.pilot);
  // The first prize row was used: its colour is the player's, and the next screen takes the next row.
  EXPECT_TRUE(ShopItemKeys::IsStoredUnlocked("Color_Red"));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::ChestIndex, 0), 1);
  // 25 % a level; the fourth fills to 100 %, offers the first item, and the autopilot takes it.
  EXPECT_EQ(gauge, (std::vector<int>{25, 50, 75, 0}));
  EXPECT_TRUE(Saw(levels[3], "keepOrLoseTaken")) << Describe(*run.pilot);
  EXPECT_TRUE(ShopItemKeys::IsStoredUnlocked("Weapon_Sword"));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::GetItOrLooseItCurrentItem, 0), 1);
}

TEST(RewardScreens, TheBossLevelShowsItsLootAndTheCoinsReachTheBalance) {
  AutoplayRun run(1, 1, {}, 10);
  ASSERT_TRUE(run.Play()) << Describe(*run.pilot);
  const auto& r = run.pilot->levels().at(0);
  EXPECT_EQ(r.result, "win") << Describe(*run.pilot);
  EXPECT_TRUE(Saw(r, "bossLoot")) << Describe(*run.pilot);
  // The boss's 150 coins, then at least the level's own 50.
  EXPECT_GE(r.coinsAfter - r.coinsBefore, 150 + 50) << Describe(*run.pilot);
}

TEST(RewardScreens, TheMonsterDyingInALevelBindingSaveMeIsRevivedAndTheLevelGoesOn) {
  AutoplayRun run(1, 1, {}, 10);
  // Into the fight, then a blow the monster cannot take.
  ASSERT_FALSE(run.PlayUntil([&] { return run.pilot->screen() == autopilot::Screen::Fight; }, 60 * 60));
  run.PlayUntil([] { return false; }, 60);
  StickmanDefender* monster = CharacterManager::get() ? CharacterManager::get()->currentGroundDefender.get() : nullptr;
  ASSERT_NE(monster, nullptr);
  monster->DecreaseHealth(monster->health + 1000.f);
  auto* popup = engine::GameObject::FindObjectOfType<SaveMePopupController>(true);
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(run.PlayUntil([&] { return popup->gameObject()->activeInHierarchy(); }, 60));
  EXPECT_FALSE(GameManager::get()->gameEnded) << "the popup, not the death, decides the level";
  // The autopilot answers it with the video button; the monster comes back and the fight goes on.
  ASSERT_FALSE(run.PlayUntil([&] { return !popup->gameObject()->activeInHierarchy(); }, 60 * 5));
  run.PlayUntil([] { return false; }, 60 * 3);
  ASSERT_NE(GameManager::get(), nullptr);
  EXPECT_FALSE(GameManager::get()->gameEnded);
  EXPECT_EQ(GameManager::get()->currentState, GameState::Playing);
  EXPECT_TRUE(monster->gameObject()->activeInHierarchy());
  EXPECT_GT(monster->health, 0.f);
  EXPECT_FALSE(monster->isDead);
}

}  // namespace
