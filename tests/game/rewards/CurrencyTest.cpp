// The coin balance in the preference store, the first-run grant and the counter's pulse.
#include <gtest/gtest.h>

#include <limits>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/CurrencyManager.h"
#include "game/studio/PrefKeys.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;
using engine::Prefs;

struct World : HeadlessWorld {
  World() : HeadlessWorld(Options{.seed = 0}) {
  }
};

// A counter as the HUD has it; the grant and the stored balance are read when it is created.
CurrencyManager* MakeCounter(int initialCurrency) {
  GameObject* go = GameObject::CreateWith<engine::RectTransform>("Counter");
  go->SetActive(false);
  GameObject* text = GameObject::CreateWith<engine::RectTransform>("Amount", go->transform());
  auto* currency = go->AddComponent<CurrencyManager>();
  currency->currencyText = text->AddComponent<engine::Text>();
  currency->initialCurrency = initialCurrency;
  go->SetActive(true);
  return currency;
}

TEST(CurrencyManager, FirstRunGrantsTheInitialCoinsOnceAndLaterRunsReadTheBalance) {
  World w;
  CurrencyManager* first = MakeCounter(50);
  EXPECT_EQ(first->currentCoins(), 50);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), 50);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::InitialCurrencyAdded, 0), 1);
  EXPECT_EQ(first->currencyText->text, "50");
  first->AddCoins(7);
  engine::Destroy(first->gameObject());
  w.rt->Run(1);
  CurrencyManager* second = MakeCounter(50);
  EXPECT_EQ(second->currentCoins(), 57);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), 57);
  EXPECT_EQ(CurrencyManager::get(), second);
}

TEST(CurrencyManager, GrantAddsToABalanceStoredWithoutItsFlagInsteadOfOverwritingIt) {
  World w;
  Prefs::SetInt(PrefKeys::Coins, 30);
  CurrencyManager* c = MakeCounter(50);
  EXPECT_EQ(c->currentCoins(), 80);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), 80);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::InitialCurrencyAdded, 0), 1);
}

TEST(CurrencyManager, AddAndSubtractWriteTheBalanceAtOnce) {
  World w;
  Prefs::SetInt(PrefKeys::InitialCurrencyAdded, 1);
  Prefs::SetInt(PrefKeys::Coins, 10);
  CurrencyManager* c = MakeCounter(50);
  EXPECT_EQ(c->currentCoins(), 10);
  c->SubstractCoins(15);  // callers check the price; a careless one may go below zero
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), -5);
  c->AddCoins(25);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), 20);
  EXPECT_EQ(c->currencyText->text, "20");
}

// A stored balance at the ends of int (a tampered or very old save) neither wraps to the other end nor pays less.
TEST(CurrencyManager, ABalanceAtTheEndsOfIntStopsThereInsteadOfWrapping) {
  struct Case {
    int stored, change, expected;
  };
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  for (const Case& k : {Case{kMax, 10, kMax}, Case{kMax - 5, 10, kMax}, Case{kMin, -10, kMin}, Case{kMin + 3, -10, kMin}}) {
    SCOPED_TRACE(std::to_string(k.stored) + " + " + std::to_string(k.change));
    World w;
    Prefs::SetInt(PrefKeys::InitialCurrencyAdded, 1);
    Prefs::SetInt(PrefKeys::Coins, k.stored);
    CurrencyManager* c = MakeCounter(50);
    if (k.change >= 0) c->AddCoins(k.change);
    else c->SubstractCoins(-k.change);
    EXPECT_EQ(c->currentCoins(), k.expected);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), k.expected);
  }
}

TEST(CurrencyManager, TwoAddsInOneFramePulseOnceAndShowTheFinalBalance) {
  World w;
  CurrencyManager* c = MakeCounter(0);
  w.rt->Run(30, 0.02f);  // the start pulse is over
  ASSERT_FALSE(c->coinsAnimating);
  engine::Transform* t = c->currencyText->transform();
  c->AddCoins(3);
  c->AddCoins(4);
  EXPECT_EQ(c->currencyText->text, "7");
  EXPECT_TRUE(c->coinsAnimating);
  w.rt->Run(8, 0.02f);  // 0.16 s: the grow has ended, one pulse only
  EXPECT_NEAR(t->localScale().x, 1.15f, 0.02f);
  w.rt->Run(10, 0.02f);
  EXPECT_NEAR(t->localScale().x, 1.f, 1e-4f);
  EXPECT_FALSE(c->coinsAnimating);
}

}  // namespace
