// Every item the database hands out (chest prizes, keep-or-lose items) is a button of the shipped strips, and no
// two buttons share an item name.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "engine/content/Resources.h"
#include "game/common/ShopItemKeys.h"
#include "game/shop/ColorButton.h"
#include "game/shop/WeaponButton.h"
#include "tests/game/studio/StudioFixture.h"

namespace {

class ShopItemsContent : public studio_test::StudioTest {};

// Splits a comma-separated prize list into its item names. For example "Color_Pink, 100,
// Weapon_Axe" gives the two names; entries made only of digits name no item and are left out, and
// repeated names collapse in the set.
std::set<std::string> PrizeItems(const std::string& list) {
  std::set<std::string> items;
  std::stringstream in(list);
  for (std::string entry; std::getline(in, entry, ',');) {
    entry.erase(0, entry.find_first_not_of(' '));
    // For an entry of blanks only, the line above has already emptied it; find_last_not_of then
    // returns npos, npos + 1 wraps to 0, and erasing from 0 is harmless.
    entry.erase(entry.find_last_not_of(' ') + 1);
    if (!entry.empty() && entry.find_first_not_of("0123456789") != std::string::npos) items.insert(entry);
  }
  return items;
}

TEST_F(ShopItemsContent, EveryPrizeAndProgressionRowNamesAShopItemOfItsKind) {
  Start();
  ZelvoGames::DbManager* db = MakeDb();
  engine::GameObject* screen = engine::Resources::LoadTemplate("prefabs/drawing/DrawingScreen");
  ASSERT_NE(screen, nullptr);
  std::set<std::string> colours, weapons;
  // `insert` reports false in `second` when the name is already there, which is how a duplicate
  // button is caught.
  for (auto* b : screen->GetComponentsInChildren<ColorButton>(true)) EXPECT_TRUE(colours.insert(b->itemName).second) << b->itemName;
  for (auto* b : screen->GetComponentsInChildren<WeaponButton>(true)) {
    EXPECT_TRUE(weapons.insert(b->itemName).second) << b->itemName;
    EXPECT_NE(b->weaponPrefab, nullptr) << b->itemName;
  }
  auto exists = [&](const std::string& item) {
    // The name's kind picks the set to search, so a colour name on a weapon button does not count,
    // and a name of neither kind fails.
    return ShopItemKeys::IsColorItem(item) ? colours.count(item) > 0 : ShopItemKeys::IsWeaponItem(item) && weapons.count(item) > 0;
  };
  // Without this, an empty table would let the loops below pass without checking anything.
  ASSERT_FALSE(db->prizes().empty());
  for (const auto& prize : db->prizes())
    for (const std::string& list : {prize.prizeContent, prize.prizeContentAfterLoop})
      for (const std::string& item : PrizeItems(list)) EXPECT_TRUE(exists(item)) << "Prize row " << prize.id << ": " << item;
  ASSERT_FALSE(db->progressionUnlocks().empty());
  for (const auto& row : db->progressionUnlocks()) EXPECT_TRUE(exists(row.itemName)) << row.itemName;
}

}  // namespace
