/*
 * Finds the cheapest item on a strip that the coins cover, and later confirms from the balance
 * that a tap bought it. Affordable runs each active child through PriceOf and returns an Offer.
 * Tapped keeps that offer's price with the balance before the tap, and Observe compares later
 * balances with the pair.
 */
#include "app/autopilot/ShopBuyer.h"

#include <cctype>

#include "app/autopilot/SceneProbe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace autopilot {

std::optional<int> ShopBuyer::PriceOf(const engine::GameObject* item) {
  engine::Transform* label = item ? item->transform()->Find("Price") : nullptr;
  if (!label || !label->gameObject()->activeInHierarchy()) return std::nullopt;
  const auto* text = label->gameObject()->GetComponent<engine::Text>();
  // Nine digits at most keep stoi inside a 32-bit int.
  if (!text || text->text.empty() || text->text.size() > 9) return std::nullopt;
  for (char c : text->text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::stoi(text->text);
}

std::optional<ShopBuyer::Offer> ShopBuyer::Affordable(const engine::GameObject* stripContent, int coins,
                                                      bool reachable) {
  if (!stripContent) return std::nullopt;
  std::optional<Offer> best;
  engine::Transform* t = stripContent->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* item = t->GetChild(i)->gameObject();
    if (!item->activeInHierarchy()) continue;
    const auto price = PriceOf(item);
    // An equal price does not replace the best so far, so a tie goes to the earlier child.
    if (!price || *price <= 0 || *price > coins || (best && best->price <= *price)) continue;
    const auto rect = ScreenRectOf(item);
    if (!rect || (reachable && !TapReaches(item, rect->center()))) continue;
    best = Offer{item, rect->center(), *price};
  }
  return best;
}

void ShopBuyer::Tapped(const Offer& offer, int coinsBefore) { pending_ = Pending{offer.price, coinsBefore}; }

void ShopBuyer::Observe(int coins) {
  // With 100 coins and a price of 30, only a balance of exactly 70 confirms the tap.
  if (!pending_ || coins != pending_->coinsBefore - pending_->price) return;
  coinsSpent += pending_->price;
  ++itemsUnlocked;
  pending_.reset();
}

}  // namespace autopilot
