// How a shop item (a brush colour or a ready-made weapon) unlocks: bought with coins, earned with rewarded
// videos, or handed out outside the shop by a boss's loot, the keep-or-lose gauge or a chest ("from meta").
#pragma once

enum class Unlock_Type { MONEY = 0, VIDEO = 1, BOSS = 2, PROGRESSION = 3, CHEST = 4 };

// BOSS, PROGRESSION and CHEST items are never unlocked in the shop itself.
constexpr bool ComesFromMeta(Unlock_Type method) {
  return method == Unlock_Type::BOSS || method == Unlock_Type::PROGRESSION || method == Unlock_Type::CHEST;
}
