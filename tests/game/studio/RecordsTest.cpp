// Player data records: language codes, clamped volumes, bought items.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/studio/DB_Collectable.h"
#include "game/studio/DbSchema.h"
#include "tests/game/studio/StudioFixture.h"

using namespace studio_test;
using ZelvoGames::UserSettings;

// Checks how player data moves between the game's records and database cells: language names to
// codes, setters that save their row, the list packed into one string, and the conversion of a
// cell to a member's type. The save test compares the record with the file through a separate
// connection; the others need neither a database nor a runtime.
TEST(UserSettingsTest, ShortLanguageMapsCodesAndEnglishNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"English", "en"}, {"en", "en"},   {"Spanish", "es"}, {"ES", "es"},   {"fr", "fr"},   {"de", "de"},
      {"it", "it"},      {"pt", "pt"},   {"ru", "ru"},      {"ja", "ja"},   {"chineese", "zhs"},
      {"zhs", "zhs"},    {"zhh", "zhh"}, {"cat", "cat"},    {"chinese", "xx"}, {"", "xx"},
  };
  // Case is ignored ("ES" gives es), and input without a match, the empty string included, gives
  // "xx".
  for (const auto& [language, code] : cases) EXPECT_EQ(UserSettings::ShortLanguageOf(language), code) << language;
}

class UserSettingsSaveTest : public StudioTest {};

TEST_F(UserSettingsSaveTest, VolumesAreClampedAndEverySetterSavesTheRow) {
  Start("1.0");
  ZelvoGames::DbManager* db = MakeDb("1.0");
  UserSettings* user = db->userSettings();
  ASSERT_NE(user, nullptr);
  // Both values lie outside 0 to 1 and end at the nearer limit: 1.5 becomes 1 and -0.2 becomes 0,
  // in the record and in the saved row alike.
  user->setMusicVolume(1.5f);
  user->setFxVolume(-0.2f);
  EXPECT_FLOAT_EQ(user->musicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(user->fxVolume(), 0.0f);
  const auto login = ZelvoGames::ParseDbDateTime("2026-03-04 05:06:07");
  user->setLastLogin(login);
  user->setQualityLevel(3);
  // No save call comes before these reads, so the values can only be in the file if the setters
  // wrote them.
  EXPECT_DOUBLE_EQ(Number(workingPath(), "SELECT musicVolume FROM UserSettings ORDER BY id LIMIT 1"), 1.0);
  EXPECT_DOUBLE_EQ(Number(workingPath(), "SELECT fxVolume FROM UserSettings ORDER BY id LIMIT 1"), 0.0);
  EXPECT_EQ(Text(workingPath(), "SELECT lastLogin FROM UserSettings ORDER BY id LIMIT 1"), "2026-03-04 05:06:07");
  EXPECT_EQ(Number(workingPath(), "SELECT qualityLevel FROM UserSettings ORDER BY id LIMIT 1"), 3);

  db->PrepareRetrocompatTest();  // read back from the file
  // Exact equality holds because the time was parsed from text with whole seconds, which is also
  // how it is stored.
  EXPECT_EQ(db->userSettings()->lastLogin(), login);
}

TEST(DbCollectableTest, BoughtItemsSplitAtSemicolons) {
  ZelvoGames::DB_Collectable c;
  c.boughtDecoration = "Stone_Round;Plant_Fern;Chest_Small";
  auto items = c.GetBoughtItems();
  ASSERT_TRUE(items);
  EXPECT_EQ(*items, (std::vector<std::string>{"Stone_Round", "Plant_Fern", "Chest_Small"}));
  c.boughtDecoration.clear();
  // With nothing bought the result tests false instead of holding an empty list, so callers must
  // check it before dereferencing.
  EXPECT_FALSE(c.GetBoughtItems());
}

// Cells beyond a member's type (a damaged or hand-edited database) saturate at its ends: the casts were undefined
// behaviour for reals beyond int64 or float, and wrapped for integers beyond int. Found by fuzzing the row mapping.
TEST(DbCellsTest, NumbersBeyondTheMemberTypeSaturate) {
  using ZelvoGames::DbValue;
  using ZelvoGames::FromDbValue;
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // 1 << 40 is about 1.1 trillion, far above the int maximum of 2147483647, so it saturates. Text
  // goes by its leading number ("12abc" gives 12), a fraction is cut off (2.9 gives 2), and NaN
  // gives 0.
  const std::pair<DbValue, int> ints[] = {
      {1e300, kMax}, {-1e300, kMin}, {std::int64_t{1} << 40, kMax}, {-(std::int64_t{1} << 40), kMin},
      {std::string("1e400"), kMax}, {std::string("-9e18"), kMin}, {std::nan(""), 0}, {2.9, 2}, {std::string("12abc"), 12},
  };
  for (const auto& [cell, want] : ints) {
    // No case expects -1, so a conversion that leaves `out` untouched fails.
    int out = -1;
    FromDbValue(cell, out);
    EXPECT_EQ(out, want) << cell.index();
  }
  float f = 0.f;
  FromDbValue(DbValue{1e300}, f);
  EXPECT_EQ(f, std::numeric_limits<float>::max());
  FromDbValue(DbValue{-1e300}, f);
  // The lower end is -max(); for float, min() is the smallest positive normal value.
  EXPECT_EQ(f, -std::numeric_limits<float>::max());
  ZelvoGames::DbDateTime t{};
  // A number too large for a date stops at the last second of year 9999, which keeps the year at
  // four digits so that the text can be parsed again.
  FromDbValue(DbValue{std::int64_t{1} << 60}, t);
  EXPECT_EQ(ZelvoGames::FormatDbDateTime(t), "9999-12-31 23:59:59");
  EXPECT_EQ(ZelvoGames::ParseDbDateTime(ZelvoGames::FormatDbDateTime(t)), t) << "the text reads back";
}
