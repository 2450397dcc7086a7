// One level played through the real HUD from the program's start: the loading scene, the fade from the
// loading screen, the monster sent, tap to start with a touch, the win, the results panel, a touch on the
// multiplier button, the coins flying into the stored balance, and the next level with shown level 2.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/rewards/CurrencyManager.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/HudTestWorld.h"

namespace {

using engine::GameObject;
using engine::Prefs;

constexpr float kDt = 1.f / 60.f;

struct Game : HeadlessWorld {
  Game() { StartGame(*rt); }
  int scene() const { return rt->scenes().activeScene() ? rt->scenes().activeScene()->buildIndex() : -1; }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    return rt->RunUntil(done, static_cast<int>(seconds / kDt), kDt);
  }
  void Seconds(float s) { rt->Run(static_cast<int>(s / kDt + 0.5f), kDt); }
  // A finger tap on the middle of a HUD element, as the player touches it.
  void Tap(GameObject* go, engine::Vector3 offset = {}) {
    const engine::Vector3 p = go->transform()->position() + offset;
    input.Tap({p.x, p.y});
    rt->Run(3, kDt);
  }
};

TEST(LevelThroughHud, LevelOneFromTheLoadingScreenToShownLevelTwo) {
  Game g;
  ASSERT_TRUE(g.RunUntil([&] { return g.scene() == 1; }, 5.f));
  g.rt->Run(2, kDt);
  UIManager* hud = UIManager::get();
  ASSERT_NE(hud, nullptr);
  GameManager* gm = GameManager::get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(hud->levelText->text, "LEVEL 1");
  const int startCoins = Prefs::GetInt(PrefKeys::Coins, 0);
  EXPECT_EQ(startCoins, CurrencyManager::get()->initialCurrency);  // the first run's grant

  // The loading screen fades out over 0.6 s.
  ASSERT_TRUE(hud->loadingScreen->gameObject()->activeSelf());
  g.Seconds(0.7f);
  EXPECT_FALSE(hud->loadingScreen->gameObject()->activeSelf());

  // The monster goes into play (the drawing screen's play button asks the player control), and the HUD asks
  // for a tap.
  int starts = 0;
  auto token = gm->OnGameStart.Subscribe([&] { ++starts; });
  CharacterManager* player = CharacterManager::get();
  ASSERT_NE(player, nullptr);
  player->SendCharacter(false);
  ASSERT_NE(player->currentGroundDefender.get(), nullptr);
  g.rt->Run(1, kDt);
  ASSERT_TRUE(hud->tapToStartPanel->activeInHierarchy());
  EXPECT_TRUE(hud->pauseButton->activeInHierarchy());
  g.Tap(hud->tapToStartPanel.get(), {0, -200, 0});
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(hud->tapToStartPanel->activeInHierarchy());
  // The level start is one JSON line in the data folder.
  const std::string events = ReadFile(g.data / "analytics.jsonl");
  EXPECT_NE(events.find("\"LevelStarted\""), std::string::npos) << events;

  // Won: the results come, then the win panel with the two coin buttons.
  gm->EndGame(true);
  g.Seconds(2.f);
  ASSERT_TRUE(hud->winResultsPanel->activeInHierarchy());
  ASSERT_TRUE(hud->rewardMultiplierButton->activeInHierarchy());
  const int reward = gm->currentLevel()->levelReward * gm->currentLevel()->levelRewardMultiplier;
  g.Tap(hud->rewardMultiplierButton->transform()->Find("Body")->gameObject(), {60, -30, 0});
  // The coins fly and are paid; the rest waits for nothing.
  g.Seconds(1.2f);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), startCoins + reward);
  // Then the fade into the next level.
  ASSERT_TRUE(g.RunUntil([&] { return GameManager::get() && GameManager::get() != gm; }, 3.f));
  g.rt->Run(2, kDt);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1), 2);
  EXPECT_EQ(GameManager::get()->progress.shown, 2);
  ASSERT_NE(UIManager::get(), nullptr);
  EXPECT_EQ(UIManager::get()->levelText->text, "LEVEL 2");
  // The monster that won is kept for this level.
  EXPECT_NE(CharacterManager::previousDefender(), nullptr);
  EXPECT_EQ(CurrencyManager::get()->currentCoins(), startCoins + reward);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), startCoins + reward);
}

}  // namespace
