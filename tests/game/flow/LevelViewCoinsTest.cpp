// A bonus level's coins: shown and hidden together, and gone when the level is replayed after its monster
// was sent.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/rewards/ZelvoCoin.h"
#include "game/studio/PrefKeys.h"
#include "tests/game/flow/FlowTestWorld.h"
#include "engine/core/Version.h"

namespace {

using engine::Prefs;

// The bonus level (shown 5) loaded with two coins under it, before its start.
std::vector<engine::Ref<engine::GameObject>> LoadBonusLevelWithCoins(FlowTestWorld& w, int bonusLevelPlayed) {
  Prefs::SetInt(PrefKeys::CurrentFakeLevel, 5);
  Prefs::SetInt(PrefKeys::CurrentLevel, 4);
  Prefs::SetInt(PrefKeys::RealLevel, 4);
  Prefs::SetString(PrefKeys::LevelIndexPatched(engine::kApplicationVersion), "Yes");
  Prefs::SetInt(PrefKeys::BonusLevelPlayed, bonusLevelPlayed);
  w.LoadGameScene();
  LevelView* level = GameManager::get()->currentLevel();
  EXPECT_TRUE(level && level->IsBonusLevel());
  std::vector<engine::Ref<engine::GameObject>> coins;
  for (const char* name : {"CoinA", "CoinB"}) {
    engine::GameObject* coin = engine::GameObject::Create(name, level->transform());
    coin->AddComponent<ZelvoCoin>();
    coins.emplace_back(coin);
  }
  return coins;
}

TEST(LevelViewCoins, ReplayedBonusLevelAfterItsMonsterWasSentHasNoCoins) {
  FlowTestWorld w;
  auto coins = LoadBonusLevelWithCoins(w, 5);
  w.rt->Step(0.02f);
  for (auto& c : coins) EXPECT_FALSE(c);
}

TEST(LevelViewCoins, OtherwiseTheCoinsStayAndShowAndHideTogether) {
  FlowTestWorld w;
  auto coins = LoadBonusLevelWithCoins(w, 4);  // a different bonus level was played
  w.rt->Step(0.02f);
  LevelView* level = GameManager::get()->currentLevel();
  // The level's own coins and the two added ones.
  const auto& all = level->coins();
  ASSERT_GE(all.size(), 2u);
  for (auto& c : coins) EXPECT_NE(std::find(all.begin(), all.end(), c), all.end());
  level->HideCoins();
  for (auto& c : all) EXPECT_FALSE(c->activeSelf());
  level->OnCharacterSend();
  for (auto& c : all) EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(Prefs::GetInt(PrefKeys::BonusLevelPlayed, 0), 5);

  // Restarting the same level now gives it no coins.
  GameManager::get()->RestartGame();
  w.rt->Step(0.02f);
  level = GameManager::get()->currentLevel();
  engine::GameObject* coin = engine::GameObject::Create("CoinC", level->transform());
  coin->AddComponent<ZelvoCoin>();
  engine::Ref<engine::GameObject> ref(coin);
  w.rt->Step(0.02f);
  EXPECT_FALSE(ref);
}

}  // namespace
