// A chest screen's prizes: one Prize row's comma-separated list read into entries, in opening order, and the
// choices made on it (which of the row's two lists is used, which entry is shown as the best prize).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/PrizeType.h"

namespace ZelvoGames {
class Prize;
}

struct PrizeEntry {
  PrizeType type = PrizeType::MONEY;
  std::string item;  // weapon or colour item name
  int amount = 0;    // coins
  bool valid = true;  // false: neither an item name nor a whole number (read as 0 coins)
};

// API
//   Parse(list)              the trimmed entries: "Weapon..." / "Color..." items (any case), else coin amounts
//   HasLockedItem(list)      some weapon or colour of the list is still locked
//   Choose(row)              the row's first list while it holds a locked item, else the after-loop list
//   BestPrize(entries)       the first item; before any item, the largest amount (the first of equals); none
//                            for an empty list
namespace PrizeList {
std::vector<PrizeEntry> Parse(std::string_view list);
bool HasLockedItem(std::string_view list);
std::vector<PrizeEntry> Choose(const ZelvoGames::Prize& row);
std::optional<size_t> BestPrize(const std::vector<PrizeEntry>& entries);
}  // namespace PrizeList
