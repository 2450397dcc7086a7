// The preference-key registry: exact texts, and composed keys with no separator.
#include <gtest/gtest.h>

#include <set>

#include "game/studio/PrefKeys.h"

// Pins the exact text of the preference keys, first those composed with an item name or version,
// then the fixed ones. A stored value can only be found again under the same key, so changing a
// spelling would cut the game off from values saved before.
TEST(PrefKeysTest, ComposedKeysAppendTheItemWithNoSeparator) {
  EXPECT_EQ(PrefKeys::IsItemLocked("Color_Black"), "IsItemLockedColor_Black");
  // The underscore belongs to the prefix of SeenVideos and PassedItem; the other prefixes run
  // straight into the item. LevelIndexPatched ends its prefix with V, so "1.0.0" gives
  // "LevelIndexPatchedV1.0.0".
  EXPECT_EQ(PrefKeys::SeenVideos("Color_Black"), "SeenVideos_Color_Black");
  EXPECT_EQ(PrefKeys::PassedItem("Weapon_Axe"), "PassedItem_Weapon_Axe");
  EXPECT_EQ(PrefKeys::RecentlyUnlocked("Weapon_Axe"), "RecentlyUnlockedWeapon_Axe");
  EXPECT_EQ(PrefKeys::BlockNotification("Color_Red"), "BlockNotificationColor_Red");
  EXPECT_EQ(PrefKeys::LevelIndexPatched("1.0.0"), "LevelIndexPatchedV1.0.0");
}

// The spellings follow no single style and must stay as they are: "Current Level" has spaces,
// "isAppRated" starts in lower case.
TEST(PrefKeysTest, FixedKeysAreExactAndDistinct) {
  const std::pair<const char*, const char*> keys[] = {
      {PrefKeys::Coins, "Coins"},
      {PrefKeys::InitialCurrencyAdded, "InitialCurrencyAdded"},
      {PrefKeys::CurrentKeys, "CurrentKeys"},
      {PrefKeys::CurrentKeyCatchedLevel, "CurrentKeyCatchedLevel"},
      {PrefKeys::CurrentKeyAlreadyCatched, "CurrentKeyAlreadyCatched"},
      {PrefKeys::KeysAlreadyShown, "KeysAlreadyShown"},
      {PrefKeys::ChestIndex, "ChestIndex"},
      {PrefKeys::GetItOrLooseItCurrentCompletion, "GetItOrLooseIt_CurrentCompletion"},
      {PrefKeys::GetItOrLooseItCurrentItem, "GetItOrLooseIt_CurrentItem"},
      {PrefKeys::CurrentLevel, "Current Level"},
      {PrefKeys::CurrentFakeLevel, "Current Fake Level"},
      {PrefKeys::RealLevel, "Real Level"},
      {PrefKeys::BonusLevelPlayed, "BonusLevelPlayed"},
      {PrefKeys::LastLevel, "LastLevel"},
      {PrefKeys::IsFirstSession, "IsFirstSession"},
      {PrefKeys::SavedMonster, "SavedMonster"},
      {PrefKeys::InitialResourcesAdded, "InitialResourcesAdded"},
      {PrefKeys::IsAppRated, "isAppRated"},
      {PrefKeys::RemindRating, "remindRating"},
      {PrefKeys::RatingAppeared, "ratingAppeared"},
      {PrefKeys::TimesRatingTry, "timesRatingTry"},
      {PrefKeys::LastLevelRated, "lastLevelRated"},
  };
  // Holding std::string makes the comparison go by content; a set of const char* would compare
  // addresses and could miss two equal texts.
  std::set<std::string> seen;
  for (const auto& [key, text] : keys) {
    EXPECT_STREQ(key, text);
    EXPECT_TRUE(seen.insert(key).second) << key << " is used twice";
  }
}
