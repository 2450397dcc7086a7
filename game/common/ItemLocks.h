// The lock state of a shop item (a brush colour or a ready-made weapon) under "IsItemLocked" + its item name,
// and the mark of an item declined in an offer, read and written in one place for the shop and the reward
// screens. Item names start "Weapon" or "Color"; a prize list tells the two kinds by those prefixes.
#pragma once
#include <string_view>

// API
//   IsLocked(item)        "IsItemLocked" + item is 1 (default 1)
//   Unlock(item)          stores 0 there
//   MarkPassed(item)      "PassedItem_" + item = "Yes" (the shop then offers it for one video)
//   IsWeaponName(text), IsColorName(text)   "WEA" / "COL" at the start, in any case
namespace ItemLocks {
bool IsLocked(std::string_view item);
void Unlock(std::string_view item);
void MarkPassed(std::string_view item);
bool IsWeaponName(std::string_view text);
bool IsColorName(std::string_view text);
}  // namespace ItemLocks
