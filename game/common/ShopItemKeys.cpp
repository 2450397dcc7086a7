/*
 * Tells item kinds by exact, case-sensitive prefix and stores their lock and declined state in the
 * preferences.
 */
#include "game/common/ShopItemKeys.h"

#include "engine/platform/Prefs.h"
#include "game/studio/PrefKeys.h"

namespace ShopItemKeys {

using engine::Prefs;

bool IsColorItem(std::string_view item) { return item.starts_with(ColorPrefix); }
bool IsWeaponItem(std::string_view item) { return item.starts_with(WeaponPrefix); }

// A missing key reads as 1, so an item never stored counts as locked.
bool IsStoredUnlocked(std::string_view item) { return Prefs::GetInt(PrefKeys::IsItemLocked(item), 1) == 0; }

void UnlockItem(std::string_view item) { Prefs::SetInt(PrefKeys::IsItemLocked(item), 0); }

void MarkPassed(std::string_view item) { Prefs::SetString(PrefKeys::PassedItem(item), "Yes"); }

}  // namespace ShopItemKeys
