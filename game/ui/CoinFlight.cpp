/*
 * Pays out a reward button's coins with a burst-and-fly animation, then moves on through
 * OnNextGame. Claim accepts one button, reads its amount and start point, disables the reward
 * buttons and starts Fly on the HUD. Fly spawns the coins, waits for the burst, and sends them to
 * the counter. The payment goes through CurrencyManager in two parts, one from the coins'
 * completion callbacks and one from Fly itself.
 */
#include "game/ui/CoinFlight.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/rewards/CurrencyManager.h"
#include "game/common/ICoinsButton.h"
#include "game/ui/UIManager.h"

using engine::GameObject;
using engine::Vector3;

void CoinFlight::Claim(ICoinsButton* coinsButton) {
  // claiming_ is set below and not cleared again, so later claims on this object do nothing and
  // the reward is not paid twice.
  if (!coinsButton || claiming_) return;
  claiming_ = true;
  const int currency = coinsButton->GetCurrency();
  engine::Transform* from = coinsButton->GetCoinPosition();
  // A button that gives no coin position lends its own transform, provided it is a component. If
  // neither exists, Fly spawns no coins and pays the whole amount at once.
  if (!from)
    if (auto* component = dynamic_cast<engine::Component*>(coinsButton)) from = component->transform();
  for (ICoinsButton* button : hud_.GetComponentsInChildren<ICoinsButton>(true)) button->DisableButton();
  hud_.StartRoutine(Fly(engine::Ref<engine::Transform>(from), currency));
}

engine::Routine CoinFlight::Fly(engine::Ref<engine::Transform> from, int currency) {
  UIManager& h = hud_;
  std::vector<engine::Ref<GameObject>> coins;
  if (from && h.coinPrefab) {
    for (int k = 0; k < kFlyingCoins; ++k) {
      GameObject* coin = engine::Instantiate(h.coinPrefab.get(), h.transform());
      if (!coin) continue;
      coin->SetActive(true);
      engine::Transform* t = coin->transform();
      t->setPosition(from->position());
      t->setLocalScale(from->localScale());
      const Vector3 offset(engine::Random::Range(-h.spawningRadius, h.spawningRadius),
                           engine::Random::Range(-h.spawningRadius, h.spawningRadius), 0.f);
      engine::Tweens::Move(t, offset, UIManager::kCoinOffsetSeconds)
          .SetRelative()
          .SetDelay(static_cast<float>(k) * h.delayIncrement);
      coins.emplace_back(coin);
    }
  }
  // The last coin's burst is delayed by nine increments, so this wait of ten ends one increment
  // after it sets off.
  co_await engine::Wait::Seconds(static_cast<float>(kFlyingCoins) * h.delayIncrement);
  // Each of the ten coins carries a tenth; the rest is paid as they set off. Without coins to fly, all at once.
  const Split split = SplitOf(currency);
  // For 57 coins, each of the ten flying coins pays 5 and the remaining 7 are paid here. If fewer
  // than ten were spawned, all 57 are paid here and the spawned ones are destroyed below.
  const int atOnce = coins.size() == kFlyingCoins ? split.atOnce : currency;
  CurrencyManager* currencyManager = CurrencyManager::get();
  engine::Image* counter = currencyManager ? currencyManager->currencyImage.get() : nullptr;
  if (coins.size() == kFlyingCoins) {
    for (auto& coin : coins) {
      if (!coin) continue;
      engine::Transform* t = coin->transform();
      // Without a counter the coin's target is its own place, so the tween still completes and its
      // share is still paid.
      const Vector3 target = counter ? counter->transform()->position() : t->position();
      auto flight = engine::Tweens::Move(t, target, engine::Random::Range(h.minMoveTime, h.maxMoveTime));
      if (h.coinPrefabMovement.length() >= 2) flight.SetEase(h.coinPrefabMovement);
      const int perCoin = split.perCoin;
      engine::Ref<GameObject> held = coin;
      flight.OnComplete([held, perCoin] {
        // Paid before the check on the coin object, so the share doesn't depend on that object
        // still existing.
        if (CurrencyManager* c = CurrencyManager::get()) c->AddCoins(perCoin);
        if (!held) return;
        engine::Tweens::Scale(held->transform(), 0.f, UIManager::kCoinShrinkSeconds).OnComplete([held] {
          if (held) engine::Destroy(held.get());
        });
      });
    }
  } else {
    for (auto& coin : coins)
      if (coin) engine::Destroy(coin.get());
  }
  if (currencyManager && atOnce != 0) currencyManager->AddCoins(atOnce);
  // Flights last at most maxMoveTime, so the extra second lets the slowest coin arrive and pay
  // before the game moves on.
  co_await engine::Wait::Seconds(h.maxMoveTime + 1.f);
  h.OnNextGame();
}
