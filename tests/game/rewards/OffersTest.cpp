// The offer screen: its texts, the bids' range, the last client, and a sale paid once before the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Version.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/OffersManager.h"
#include "game/studio/PrefKeys.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

using engine::Prefs;

// Follows the sale offer from its text helpers up to a won level. The texts come from static
// functions and need no world, while the other tests build a FlowTestWorld before they create
// objects or load the scene. The long test drives a single path: a win opens the panel, the
// next-offer press steps through the clients, and accepting pays the bid and moves on. The
// preferences must be written before the scene loads, because they choose the level that opens.
TEST(OffersManager, Texts) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {OffersManager::OfferText(173), "$173"},
      {OffersManager::EstimatedText(200), "$200 - $200"},
      {OffersManager::ClientText(1, 3), "Client 1/3"},
      {OffersManager::ClientText(3, 3), "Client 3/3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(OffersManager, BidsSpreadOverFiftyBelowToJustUnderFiftyAboveTheEstimate) {
  FlowTestWorld w;
  // Both start on the wrong side of any bid, so the first draw replaces them.
  int low = 1000, high = -1000;
  for (int i = 0; i < 300; ++i) {
    auto* offers = engine::GameObject::CreateWith<engine::Transform>("Offers")->AddComponent<OffersManager>();
    offers->InitSellingSequence();
    low = std::min(low, offers->currentOffer);
    high = std::max(high, offers->currentOffer);
  }
  EXPECT_GE(low, 150);
  EXPECT_LT(high, 250);
  // With an even draw from 150 to 249, all 300 bids would miss the lowest ten values with a chance
  // of about 0.9^300, practically never.
  EXPECT_LT(low, 160);  // the draw covers the range, not one value
  EXPECT_GT(high, 240);
}

// Level 8 opens the offer screen when it is won; the sale pays once and moves to level 9.
TEST(OffersManager, LevelEightWinSellsToTheThirdClientAtMostAndPaysOnce) {
  FlowTestWorld w;
  Prefs::SetString(PrefKeys::LevelIndexPatched(engine::kApplicationVersion), "Yes");
  // The shown level number is one above the other two values: 8 goes with 7 and 7, and Level08
  // loads.
  Prefs::SetInt(PrefKeys::CurrentFakeLevel, 8);
  Prefs::SetInt(PrefKeys::CurrentLevel, 7);
  Prefs::SetInt(PrefKeys::RealLevel, 7);
  w.LoadGameScene();
  w.RunSeconds(0.2f);
  GameManager* gm = GameManager::get();
  ASSERT_EQ(gm->currentLevel()->gameObject()->name(), "Level08");
  auto* offers = gm->currentLevel()->GetComponentInChildren<OffersManager>(true);
  ASSERT_NE(offers, nullptr);
  EXPECT_FALSE(offers->offerPanel->gameObject()->activeSelf());

  gm->EndGame(true);
  w.RunSeconds(1.f);
  ASSERT_TRUE(offers->offerPanel->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(offers->offerPanel->localScale().x, 1.f);
  EXPECT_EQ(offers->estimatedValueLabel->text, "$200 - $200");
  // The handler is called directly, so the third pass reaches it although the button is already
  // switched off.
  for (int turn = 1; turn <= 3; ++turn) {
    SCOPED_TRACE(turn);
    EXPECT_EQ(offers->clientNumberLabel->text, "Client " + std::to_string(turn) + "/3");
    EXPECT_EQ(offers->offerAmountLabel->text, "$" + std::to_string(offers->currentOffer));
    EXPECT_EQ(offers->nextOfferButton->interactable, turn < 3);
    offers->OnNextOfferPress();
  }
  EXPECT_EQ(offers->currentClientTurn, 3);  // a press past the last client changes nothing

  const int before = CurrencyManager::get()->currentCoins();
  const int offer = offers->currentOffer;
  offers->OnAcceptOfferPress();
  // A second payment would leave before + 2 * offer.
  offers->OnAcceptOfferPress();
  EXPECT_EQ(CurrencyManager::get()->currentCoins(), before + offer);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), before + offer);
  w.RunSeconds(0.5f);
  // Fetched again so that the checks do not rely on gm outliving the change of level.
  ASSERT_NE(GameManager::get(), nullptr);
  EXPECT_EQ(GameManager::get()->currentLevel()->gameObject()->name(), "Level09");
  EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentFakeLevel, 0), 9);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), before + offer);
}

}  // namespace
