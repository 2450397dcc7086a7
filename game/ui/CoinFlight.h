// The HUD's claimed coins: ten coins burst from the reward button and fly to the coin counter, each paying its
// share on arrival, the rest paid as they set off; then the next level.
#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}
class ICoinsButton;
class UIManager;

// API (UIManager owns one)
//   Claim(button)            one claim per level: the button's coins fly, the reward buttons go off
//   static Split(currency)   {coins per flying coin, paid at once}
class CoinFlight {
 public:
  static constexpr int kFlyingCoins = 10;

  struct Split {
    int perCoin = 0;
    int atOnce = 0;
  };
  static Split SplitOf(int currency) { return Split{currency / kFlyingCoins, currency % kFlyingCoins}; }

  explicit CoinFlight(UIManager& hud) : hud_(hud) {}
  void Claim(ICoinsButton* button);

 private:
  UIManager& hud_;
  bool claiming_ = false;
  engine::Routine Fly(engine::Ref<engine::Transform> from, int currency);
};
