// The results screen's two coin buttons on the real HUD, and the rewarded-button look.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/fx/FxManager.h"
#include "game/rewards/NoThanksController.h"
#include "game/rewards/RewardMultiplierController.h"
#include "game/rewards/RewardedButtonLook.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/HudTestWorld.h"

namespace {

using engine::GameObject;
using engine::Prefs;

struct ResultsScreen : HudTestWorld {
  UIManager* hud = nullptr;
  RewardMultiplierController* multiplier = nullptr;
  NoThanksController* plain = nullptr;
  int before = 0;
  // The level's reward values are set before the results show; the level ends won.
  ResultsScreen(int reward, int rewardMultiplier) {
    LoadGameScene();
    rt->Run(2);
    hud = UIManager::get();
    GameManager* gm = GameManager::get();
    gm->currentLevel()->levelReward = reward;
    gm->currentLevel()->levelRewardMultiplier = rewardMultiplier;
    before = Prefs::GetInt(PrefKeys::Coins, 0);
    gm->EndGame(true);
    RunSeconds(2.f);  // results at 0.5 s, the win panel at 1.5 s, grown and faded in by 1.8 s
    multiplier = hud->rewardMultiplierButton->GetComponent<RewardMultiplierController>();
    plain = hud->rewardButton->GetComponent<NoThanksController>();
  }
  int paid() const { return Prefs::GetInt(PrefKeys::Coins, 0) - before; }
};

TEST(RewardButtons, MultiplierThreeReadsX3AndPaysTheRewardTimesThree) {
  ResultsScreen w(20, 3);
  ASSERT_NE(w.multiplier, nullptr);
  ASSERT_NE(w.plain, nullptr);
  EXPECT_EQ(w.multiplier->multiplierText->text, "x3");
  EXPECT_EQ(w.multiplier->rewardText->text, "+60");
  EXPECT_EQ(w.multiplier->GetCurrency(), 60);
  EXPECT_TRUE(w.multiplier->coins->activeSelf());
  EXPECT_FALSE(w.multiplier->coinsMountain->activeSelf());
  EXPECT_EQ(w.plain->moneyText->text, "+20");
  EXPECT_EQ(w.plain->GetCurrency(), 20);
  // Tapped twice quickly: one claim.
  auto* tap = w.multiplier->GetComponentInChildren<engine::Button>();
  ASSERT_NE(tap, nullptr);
  tap->Press();
  tap->Press();
  w.RunSeconds(1.2f);
  EXPECT_EQ(w.paid(), 60);
  w.RunSeconds(1.2f);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1), 2);
  EXPECT_EQ(w.paid(), 60);
}

// A reward near the top of int times the multiplier pays and shows the most an int holds, never a negative sum.
TEST(RewardButtons, AHugeRewardTimesTheMultiplierStopsAtTheTopOfInt) {
  ResultsScreen w(std::numeric_limits<int>::max() / 2, 3);
  ASSERT_NE(w.multiplier, nullptr);
  EXPECT_EQ(w.multiplier->GetCurrency(), std::numeric_limits<int>::max());
  EXPECT_EQ(w.multiplier->rewardText->text, "+" + std::to_string(std::numeric_limits<int>::max()));
}

TEST(RewardButtons, PlainButtonFadesInAfterOneSecondAndPaysTheRewardAlone) {
  ResultsScreen w(20, 3);
  ASSERT_NE(w.plain, nullptr);
  EXPECT_TRUE(w.plain->gameObject()->activeInHierarchy());
  ASSERT_TRUE(w.plain->button);
  EXPECT_FALSE(w.plain->button->enabled());
  EXPECT_NEAR(w.plain->moneyText->color.a, 0.f, 1e-4f);
  w.RunSeconds(0.4f);
  EXPECT_FALSE(w.plain->button->enabled());
  w.RunSeconds(0.2f);  // 1 s after it was shown
  EXPECT_TRUE(w.plain->button->enabled());
  w.plain->button->Press();
  w.RunSeconds(1.2f);
  EXPECT_EQ(w.paid(), 20);
  // The claim switched the other button off too.
  for (auto* b : w.multiplier->GetComponentsInChildren<engine::Button>(true)) EXPECT_FALSE(b->interactable);
}

TEST(RewardButtons, MultiplierFourTakesTheMediumLookAndFiveTheLargeOne) {
  {
    ResultsScreen w(20, 4);
    EXPECT_EQ(w.multiplier->multiplierText->text, "x4");
    EXPECT_EQ(w.multiplier->rewardText->text, "+80");
    EXPECT_EQ(w.multiplier->multiplierImage->color, w.multiplier->middleMultiplierColor);
    EXPECT_TRUE(w.multiplier->coins->activeSelf());
    // The coins stay gold under every look (they were whitened to silver).
    for (auto* coin : w.multiplier->coins->GetComponentsInChildren<engine::Image>(true))
      EXPECT_NE(coin->color, engine::Color::white());
  }
  {
    ResultsScreen w(20, 5);
    EXPECT_EQ(w.multiplier->rewardText->text, "+100");
    EXPECT_FALSE(w.multiplier->coins->activeSelf());
    EXPECT_TRUE(w.multiplier->coinsMountain->activeSelf());
    EXPECT_TRUE(w.multiplier->shynny->activeSelf());
    EXPECT_EQ(w.multiplier->multiplierImage->sprite, w.multiplier->multiplySprite);
    EXPECT_EQ(w.multiplier->multiplierText->color, engine::Color::white());
    EXPECT_GT(w.multiplier->multiplierText->outlineWidth, 0.f);
    // No text in the colour of what it sits on: "x5" on the star, the amount on the body.
    EXPECT_NE(w.multiplier->multiplierImage->color, w.multiplier->multiplierText->color);
    EXPECT_NE(w.multiplier->rewardText->color, w.multiplier->upMultiplierPanel->color);
    for (auto* coin : w.multiplier->coinsMountain->GetComponentsInChildren<engine::Image>(true))
      EXPECT_NE(coin->color, engine::Color::white());
    // The grey look takes the badge's own sprite back.
    w.multiplier->SetGreyMultiplierLook();
    EXPECT_EQ(w.multiplier->multiplierImage->sprite, w.multiplier->cachedMultiplierSprite);
    EXPECT_EQ(w.multiplier->multiplierImage->color, FxManager::get()->mainGrayColor);
  }
}

TEST(RewardButtons, MultiplierButtonGrowsInThenBeatsEveryPeriod) {
  ResultsScreen w(20, 3);
  engine::Transform* t = w.multiplier->transform();
  EXPECT_NEAR(t->localScale().x, 1.f, 1e-3f);  // grown in by now
  w.RunSeconds(1.9f);  // the first beat began 2 s after the growth ended
  EXPECT_GT(t->localScale().x, 1.f);
  w.RunSeconds(0.9f);
  EXPECT_NEAR(t->localScale().x, 1.f, 1e-3f);
}

TEST(RewardedButtonLook, NoVideoMeansGreyWithTheLoaderAndTheButtonStillTaps) {
  HudTestWorld w;
  w.LoadGameScene();
  w.rt->Run(1);
  // Requests go to the ad service, which has no video: the grey look. (With the SDK off they are granted.)
  ServicesManager::GameSettings().disablePellwickSDK = false;
  GameObject* go = GameObject::CreateWith<engine::RectTransform>("VideoButton");
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  image->color = engine::Color::green();
  image->outlineWidth = 2.f;
  image->outlineColor = engine::Color::blue();
  auto* button = go->AddComponent<engine::Button>();
  int taps = 0;
  auto token = button->onClick.Subscribe([&] { ++taps; });
  GameObject* loader = GameObject::CreateWith<engine::RectTransform>("Loader", go->transform());
  loader->SetActive(false);
  auto* look = go->AddComponent<RewardedButtonLook>();
  look->loaderIcon = loader;
  go->SetActive(true);
  w.rt->Run(2);
  EXPECT_TRUE(loader->activeSelf());
  EXPECT_EQ(image->color, FxManager::get()->mainGrayColor);
  EXPECT_EQ(image->outlineColor, FxManager::get()->mainOutlineGrayColor);
  button->Press();
  EXPECT_EQ(taps, 1);
  look->SetDefaultLook();
  EXPECT_EQ(image->color, engine::Color::green());
  EXPECT_EQ(image->outlineColor, engine::Color::blue());
}

TEST(RewardedButtonLook, RestoringWithoutCachedColoursLogsAndKeepsTheGrey) {
  HudTestWorld w;
  engine::LogCapture log;
  RewardedButtonLook::Palette never;
  GameObject* go = GameObject::CreateWith<engine::RectTransform>("B");
  auto* image = go->AddComponent<engine::Image>();
  image->color = engine::Color::grey();
  EXPECT_FALSE(RewardedButtonLook::Restore(go, never));
  EXPECT_TRUE(log.Contains("No default color state setted"));
  EXPECT_EQ(image->color, engine::Color::grey());
}

TEST(RewardedButtonLook, BeatsTakeFourStepsAndStartEveryPeriod) {
  HudTestWorld w;
  GameObject* go = GameObject::CreateWith<engine::RectTransform>("B");
  go->SetActive(false);
  auto* look = go->AddComponent<RewardedButtonLook>();
  look->heartBeatPeriod = 1.f;
  look->heartBeatPartDuration = 0.2f;
  look->maxHeartBeatSize = 1.2f;
  go->SetActive(true);
  w.rt->Run(1, 0.02f);
  w.RunSeconds(1.1f);  // 0.1 s into the first beat
  EXPECT_GT(go->transform()->localScale().x, 1.f);
  w.RunSeconds(0.75f);  // 0.85 s: the four steps (0.8 s) are over
  EXPECT_NEAR(go->transform()->localScale().x, 1.f, 1e-3f);
  w.RunSeconds(0.25f);  // the second beat began at 2 s
  EXPECT_GT(go->transform()->localScale().x, 1.f);
  look->StopHeartBeatAnimation();
}

}  // namespace
