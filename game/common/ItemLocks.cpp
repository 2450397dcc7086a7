/*
 * Keeps item locks and declined marks in the stored preferences under keys built from the item
 * name, and sorts names by a case-blind prefix test.
 */
#include "game/common/ItemLocks.h"

#include <cctype>

#include "engine/platform/Prefs.h"
#include "game/studio/PrefKeys.h"

namespace {
// Only the text is upper-cased, so the prefix must be given in capitals.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

namespace ItemLocks {

// An item with no stored value reads 1, hence locked.
bool IsLocked(std::string_view item) { return engine::Prefs::GetInt(PrefKeys::IsItemLocked(item), 1) == 1; }

void Unlock(std::string_view item) { engine::Prefs::SetInt(PrefKeys::IsItemLocked(item), 0); }

void MarkPassed(std::string_view item) { engine::Prefs::SetString(PrefKeys::PassedItem(item), "Yes"); }

bool IsWeaponName(std::string_view text) { return StartsWithNoCase(text, "WEA"); }

bool IsColorName(std::string_view text) { return StartsWithNoCase(text, "COL"); }

}  // namespace ItemLocks
