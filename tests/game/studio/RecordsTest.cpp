// Player data records: language codes, clamped volumes, bought items.
#include <gtest/gtest.h>

#include "game/studio/DB_Collectable.h"
#include "tests/game/studio/StudioFixture.h"

using namespace studio_test;
using ZelvoGames::UserSettings;

TEST(UserSettingsTest, ShortLanguageMapsCodesAndEnglishNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"English", "en"}, {"en", "en"},   {"Spanish", "es"}, {"ES", "es"},   {"fr", "fr"},   {"de", "de"},
      {"it", "it"},      {"pt", "pt"},   {"ru", "ru"},      {"ja", "ja"},   {"chineese", "zhs"},
      {"zhs", "zhs"},    {"zhh", "zhh"}, {"cat", "cat"},    {"chinese", "xx"}, {"", "xx"},
  };
  for (const auto& [language, code] : cases) EXPECT_EQ(UserSettings::ShortLanguageOf(language), code) << language;
}

class UserSettingsSaveTest : public StudioTest {};

TEST_F(UserSettingsSaveTest, VolumesAreClampedAndEverySetterSavesTheRow) {
  Start("1.0");
  ZelvoGames::DbManager* db = MakeDb("1.0");
  UserSettings* user = db->userSettings();
  ASSERT_NE(user, nullptr);
  user->setMusicVolume(1.5f);
  user->setFxVolume(-0.2f);
  EXPECT_FLOAT_EQ(user->musicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(user->fxVolume(), 0.0f);
  const auto login = ZelvoGames::ParseDbDateTime("2026-03-04 05:06:07");
  user->setLastLogin(login);
  user->setQualityLevel(3);
  EXPECT_DOUBLE_EQ(Number(workingPath(), "SELECT musicVolume FROM UserSettings ORDER BY id LIMIT 1"), 1.0);
  EXPECT_DOUBLE_EQ(Number(workingPath(), "SELECT fxVolume FROM UserSettings ORDER BY id LIMIT 1"), 0.0);
  EXPECT_EQ(Text(workingPath(), "SELECT lastLogin FROM UserSettings ORDER BY id LIMIT 1"), "2026-03-04 05:06:07");
  EXPECT_EQ(Number(workingPath(), "SELECT qualityLevel FROM UserSettings ORDER BY id LIMIT 1"), 3);

  db->PrepareRetrocompatTest();  // read back from the file
  EXPECT_EQ(db->userSettings()->lastLogin(), login);
}

TEST(DbCollectableTest, BoughtItemsSplitAtSemicolons) {
  ZelvoGames::DB_Collectable c;
  c.boughtDecoration = "Stone_Round;Plant_Fern;Chest_Small";
  auto items = c.GetBoughtItems();
  ASSERT_TRUE(items);
  EXPECT_EQ(*items, (std::vector<std::string>{"Stone_Round", "Plant_Fern", "Chest_Small"}));
  c.boughtDecoration.clear();
  EXPECT_FALSE(c.GetBoughtItems());
}
