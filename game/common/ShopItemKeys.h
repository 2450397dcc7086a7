// The stored state of shop items as every room reads and writes it. An item is a brush colour ("Color_" + name)
// or a ready-made weapon ("Weapon_" + name); its lock state is "IsItemLocked" + item (1 or absent: locked).
// Chests, the keep-or-lose gauge and boss loot unlock items here; the shop strips read the same keys when
// their buttons start, so an item unlocked elsewhere shows unlocked (with its new-item badge) next time.
#pragma once
#include <string_view>

namespace ShopItemKeys {

inline constexpr char ColorPrefix[] = "Color_";
inline constexpr char WeaponPrefix[] = "Weapon_";

bool IsColorItem(std::string_view item);   // "Color_..."
bool IsWeaponItem(std::string_view item);  // "Weapon_..."

// The stored flag only: a coin item with price 0 is unlocked even while this says locked (the shop knows prices).
bool IsStoredUnlocked(std::string_view item);
// Unlocks outside the shop: the shop shows the new-item badge on the item's next start.
void UnlockItem(std::string_view item);
// The player declined the item in an offer: its weapon button becomes a one-video item.
void MarkPassed(std::string_view item);

}  // namespace ShopItemKeys
