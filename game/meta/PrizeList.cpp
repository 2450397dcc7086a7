/*
 * Reads a comma-separated prize list into ordered entries and makes the choices that rest on them.
 * Choose asks HasLockedItem, which parses the first list and checks its items against the stored
 * unlocks, then parses whichever list won; BestPrize works on entries already parsed.
 */
#include "game/meta/PrizeList.h"

#include <cctype>
#include <charconv>

#include "game/common/ShopItemKeys.h"
#include "game/studio/Prize.h"

namespace {
// Entries are told apart by their first letters, in any case: "WEA" a weapon, "COL" a colour.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The prefix must be in capitals, as only the text is raised.
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
bool IsWeaponEntry(std::string_view e) { return StartsWithNoCase(e, "WEA"); }
bool IsColorEntry(std::string_view e) { return StartsWithNoCase(e, "COL"); }

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

namespace PrizeList {

std::vector<PrizeEntry> Parse(std::string_view list) {
  std::vector<PrizeEntry> out;
  if (Trim(list).empty()) return out;
  // An empty piece still makes an entry, so positions hold: "10,,20" gives 10, an invalid 0 and
  // 20.
  for (;;) {
    const size_t comma = list.find(',');
    const std::string_view raw = Trim(list.substr(0, comma));
    PrizeEntry e;
    if (IsWeaponEntry(raw) || IsColorEntry(raw)) {
      e.type = IsWeaponEntry(raw) ? PrizeType::SKIN : PrizeType::COLOR;
      e.item = std::string(raw);
    } else {
      const auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), e.amount);
      // The whole piece must be a number: "25x" stops early and "-5" is negative, so both become 0
      // coins.
      e.valid = ec == std::errc() && end == raw.data() + raw.size() && e.amount >= 0;
      if (!e.valid) e.amount = 0;
    }
    out.push_back(std::move(e));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return out;
}

bool HasLockedItem(std::string_view list) {
  for (const PrizeEntry& e : Parse(list))
    if (e.type != PrizeType::MONEY && !ShopItemKeys::IsStoredUnlocked(e.item)) return true;
  return false;
}

// A first list of coins alone holds no locked item, so the after-loop list is used.
std::vector<PrizeEntry> Choose(const ZelvoGames::Prize& row) {
  return Parse(HasLockedItem(row.prizeContent) ? row.prizeContent : row.prizeContentAfterLoop);
}

std::optional<size_t> BestPrize(const std::vector<PrizeEntry>& entries) {
  std::optional<size_t> best;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].type != PrizeType::MONEY) return i;
    // The strict comparison keeps the earlier of equals: 50, 200, 200 gives index 1.
    if (!best || entries[i].amount > entries[*best].amount) best = i;
  }
  return best;
}

}  // namespace PrizeList
