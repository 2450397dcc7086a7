// The autopilot at a shop strip: it reads the strip as a player does (an item still for sale shows its price
// label, a coin number) and picks the cheapest one the balance covers that a tap reaches. It then counts what a
// tap really bought: the stored balance fell by the price and the label went.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace autopilot {

class ShopBuyer {
 public:
  struct Offer {
    engine::GameObject* item = nullptr;
    engine::Vector2 tapAt;
    int price = 0;
  };
  // Among the children of `stripContent`: shown items whose child `Price` is shown with a whole number of at
  // most `coins` and (with `reachable`) where a tap reaches the item.
  static std::optional<Offer> Affordable(const engine::GameObject* stripContent, int coins, bool reachable = true);
  // The price label as a number; none for a hidden label or one that is not a coin price.
  static std::optional<int> PriceOf(const engine::GameObject* item);

  void Tapped(const Offer& offer, int coinsBefore);
  // Every tick with the stored balance: a pending tap counts once the balance fell by its price.
  void Observe(int coins);
  bool pending() const { return pending_.has_value(); }

  int coinsSpent = 0;
  int itemsUnlocked = 0;

 private:
  struct Pending {
    int price;
    int coinsBefore;
  };
  std::optional<Pending> pending_;
};

}  // namespace autopilot
