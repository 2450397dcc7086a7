// Typed reads and writes through the database component: tables, settings, remote settings, conditions, texts.
#include <gtest/gtest.h>

#include "game/studio/DB_Collectable.h"
#include "game/studio/EaseConfig.h"
#include "game/studio/Level.h"
#include "tests/game/studio/StudioFixture.h"

using namespace studio_test;
using engine::LogCapture;
using ZelvoGames::DbManager;
using ZelvoGames::DbManagerBase;

// Exercises the typed access layer on a working database whose version equals the application's,
// so no update interferes. Values written through the component are checked again with Text and
// Number, which query the working file by its path, so a value held only in memory would not pass.
// Exec changes that file in the same way, without going through the component. Several tests also
// capture the log, because a failed lookup is reported there while the call itself returns an
// empty or default value.
class DbReadsTest : public StudioTest {
 protected:
  DbManager* db = nullptr;
  void SetUp() override {
    Start("1.0");
    db = MakeDb("1.0");
  }
};

TEST_F(DbReadsTest, TablesReadAsTypedRecordsInRowOrder) {
  auto prizes = db->GetTable<ZelvoGames::Prize>();
  ASSERT_TRUE(prizes);
  ASSERT_EQ(prizes->size(), 4u);
  EXPECT_EQ(prizes->front().id, 1);
  // rfind with position 0 can match only at the start, so a result of 0 means that the text begins
  // with this prefix.
  EXPECT_EQ(prizes->front().prizeContent.rfind("10, 50, Color_Red", 0), 0u);
  EXPECT_EQ(db->prizes().size(), 4u);
  EXPECT_EQ(db->progressionUnlocks().front().itemName, "Weapon_Sword");

  auto ease = db->GetTable<ZelvoGames::EaseConfig>("name = 'LevelBar'");
  ASSERT_TRUE(ease && ease->size() == 1);
  EXPECT_FLOAT_EQ(ease->front().modSpeedIncrement, 1.5f);
  EXPECT_FLOAT_EQ(ease->front().minFillingTime, 0.35f);

  auto tanks = db->GetTable<ZelvoGames::DB_Collectable>();
  ASSERT_TRUE(tanks && !tanks->empty());
  EXPECT_TRUE(tanks->front().isUnlocked);
  EXPECT_EQ(tanks->front().tankTittle, "Starter Tank");

  ASSERT_NE(db->userSettings(), nullptr);
  EXPECT_EQ(db->userSettings()->language(), "") << "no language chosen yet: the first start takes the system's";
  EXPECT_FLOAT_EQ(db->userSettings()->musicVolume(), 1.0f);
  EXPECT_TRUE(db->userSettings()->allowVibration());
  ASSERT_NE(db->currentState(), nullptr);
  EXPECT_EQ(db->currentState()->currentLevel, 1);
}

TEST_F(DbReadsTest, AFailedReadLogsTheStatementAndGivesNoList) {
  LogCapture log;
  // The condition is a syntax error in SQL. The result is then false, which differs from a valid
  // query without matches: that gives a list that is present but empty.
  EXPECT_FALSE(db->GetTable<ZelvoGames::Level>("name ==="));
  EXPECT_TRUE(log.Contains("Query Error: SELECT * FROM Level WHERE name ==="));
}

TEST_F(DbReadsTest, HashWhereBuildsConditionsWithSafeLiterals) {
  LogCapture log;
  // Arguments are taken in pairs of "column operator" and value. Numbers are written bare, strings
  // are quoted, and the pairs are joined with AND.
  EXPECT_EQ(DbManagerBase::HashWhere({"level >", 3, "name =", "abc"}), "level > 3 AND name = 'abc'");
  EXPECT_EQ(DbManagerBase::HashWhere({"name =", "O'Brien"}), "name = 'O''Brien'");
  EXPECT_EQ(log.Count("HashWhere needs an even number of arguments"), 0);

  // The last name has no value, so it is dropped and the complete pair before it still counts.
  EXPECT_EQ(DbManagerBase::HashWhere({"level >", 3, "name ="}), "level > 3");
  EXPECT_EQ(log.Count("HashWhere needs an even number of arguments"), 1);

  // A name part that is not "column operator" could carry SQL of its own: refused, matches nothing.
  EXPECT_EQ(DbManagerBase::HashWhere({"1 = 1 OR name =", "x"}), "0");
  EXPECT_TRUE(log.ContainsPrefix("HashWhere: \"1 = 1 OR name =\" is not a column name"));
}

TEST_F(DbReadsTest, ConditionValuesFromDataCannotWidenAQuery) {
  // Pasted unescaped between quotes, this would read name = 'x' OR '1'='1', which is true for
  // every row. An empty result therefore shows that the whole string was compared as one value.
  const std::string hostile = "x' OR '1'='1";
  auto quoted = db->GetTable<ZelvoGames::RSettings>(DbManagerBase::HashWhere({"name =", hostile}));
  ASSERT_TRUE(quoted);
  EXPECT_TRUE(quoted->empty());
  auto bound = db->GetTable<ZelvoGames::RSettings>(DbManagerBase::HashWhereBound({"name =", hostile}));
  ASSERT_TRUE(bound);
  EXPECT_TRUE(bound->empty());

  // A real name has to find its row; otherwise the empty result above could also come from a
  // binding that never matches.
  auto one = db->GetTable<ZelvoGames::RSettings>(DbManagerBase::HashWhereBound({"name =", "Autorig_Enabled"}));
  ASSERT_TRUE(one && one->size() == 1);
  EXPECT_EQ(one->front().value, "Yes");
}

TEST_F(DbReadsTest, RemoteSettingsFollowTheirLookupRules) {
  LogCapture log;
  EXPECT_EQ(db->GetRemoteSetting("Autorig_Enabled"), "Yes");
  EXPECT_TRUE(db->CheckRemoteSetting("Autorig_Enabled", "Yes"));
  // The comparison is case-sensitive.
  EXPECT_FALSE(db->CheckRemoteSetting("Autorig_Enabled", "yes"));
  // A missing setting does not count as equal to the empty string. The check also logs nothing, as
  // the empty log below confirms, while GetRemoteSetting does log for the same name.
  EXPECT_FALSE(db->CheckRemoteSetting("Nothing_Here", ""));
  EXPECT_TRUE(db->allowAds());
  EXPECT_EQ(db->GetIntRemoteSetting("Premade_Weapons_Start_Level", 9), 6);
  EXPECT_TRUE(log.entries().empty());

  EXPECT_EQ(db->GetRemoteSetting("Nothing_Here"), "");
  EXPECT_TRUE(log.Contains("(Zelvo) Cannot find Value Nothing_Here on DB, check this out!"));

  // Names and values are matched by position. Nothing_Here has no row, and the count below shows
  // that an override does not insert one.
  db->OverrideRemoteSettings({"Premade_Weapons_Start_Level", "Autorig_Enabled", "Nothing_Here"}, {"abc", "No", "1"});
  // The row exists but "abc" is not a number, so the result is 0 and not the default 6.
  EXPECT_EQ(db->GetIntRemoteSetting("Premade_Weapons_Start_Level", 6), 0);
  EXPECT_TRUE(log.Contains("(Zelvo) Value Premade_Weapons_Start_Level is not an INT, check this out!"));
  EXPECT_EQ(Text(workingPath(), "SELECT value FROM RSettings WHERE name = 'Autorig_Enabled'"), "No");
  EXPECT_EQ(Number(workingPath(), "SELECT count(*) FROM RSettings WHERE name = 'Nothing_Here'"), 0);

  // With the row gone, the default is used: the call below returns the 6 it was given, unlike the
  // unreadable text above, which gave 0.
  Exec(workingPath(), "DELETE FROM RSettings WHERE name = 'Premade_Weapons_Start_Level'");
  db->PrepareRetrocompatTest();
  log.Clear();
  EXPECT_EQ(db->GetIntRemoteSetting("Premade_Weapons_Start_Level", 6), 6);
  EXPECT_TRUE(log.Contains("(Zelvo) Cannot find Value Premade_Weapons_Start_Level on DB, check this out!"));
}

TEST_F(DbReadsTest, SettingsAreReadAndWrittenByName) {
  EXPECT_TRUE(db->IsSettingTrue("ShowAdsUiElements"));
  EXPECT_TRUE(db->showAdsUiElements());
  EXPECT_FALSE(db->showSocialNetworks());
  EXPECT_TRUE(db->allowRewardedVideos());
  EXPECT_TRUE(db->CheckSetting("ShowAdsUiElements", "1"));
  EXPECT_FALSE(db->CheckSetting("ShowAdsUiElements", "one"));

  // SetSetting returns 0 here and not the 4 just written, while IncrementSetting returns the new
  // sum, 4 + 2.5 = 6.5.
  EXPECT_FLOAT_EQ(db->SetSetting("ShowSocialNetworks", 4.0f), 0.0f);
  EXPECT_FLOAT_EQ(db->IncrementSetting("ShowSocialNetworks", 2.5f), 6.5f);
  EXPECT_DOUBLE_EQ(Number(workingPath(), "SELECT value FROM GameSettings WHERE idName = 'ShowSocialNetworks'"), 6.5);
  // GetNewSetting is read after this refresh, which follows the two writes.
  db->RefreshNewSettings();
  EXPECT_FLOAT_EQ(db->GetNewSetting("ShowSocialNetworks"), 6.5f);

  LogCapture log;
  EXPECT_FLOAT_EQ(db->GetSetting("NoSuchSetting"), 0.0f);
  EXPECT_TRUE(log.Contains("There is no GameSettings row named NoSuchSetting"));
}

TEST_F(DbReadsTest, LocalizeReadsTheColumnOfThePlayersLanguage) {
  EXPECT_EQ(db->Localize("LEVEL_TITLE"), "Level {0}");
  db->userSettings()->setLanguage("Spanish");
  EXPECT_EQ(db->Localize("LEVEL_TITLE"), "Nivel {0}");
  // Setting the language also writes it to the file, so no separate save is needed.
  EXPECT_EQ(Text(workingPath(), "SELECT language FROM UserSettings ORDER BY id LIMIT 1"), "Spanish");
  db->userSettings()->setLanguage("klingon");  // no column: English
  EXPECT_EQ(db->Localize("TAP_TO_START"), "Tap to start");

  LogCapture log;
  EXPECT_EQ(db->Localize("NO_SUCH_KEY"), "");
  EXPECT_TRUE(log.Contains("There is no LocalizedText with the key NO_SUCH_KEY"));
}

TEST_F(DbReadsTest, SaveUpdatesItsRowOrInsertsANewOne) {
  auto levels = db->GetTable<ZelvoGames::Level>();
  ASSERT_TRUE(levels && !levels->empty());
  ZelvoGames::Level first = levels->front();
  first.name = "Renamed";
  ASSERT_TRUE(first.Save());
  EXPECT_EQ(Text(workingPath(), "SELECT name FROM Level WHERE id = " + std::to_string(first.id)), "Renamed");

  ZelvoGames::Level fresh;
  fresh.id = 9999;  // no such row: inserted, with the id SQLite gives
  fresh.name = "Brand new";
  ASSERT_TRUE(fresh.Save());
  EXPECT_NE(fresh.id, 0);
  // The row is looked up by fresh.id, so this passes only if Save left the inserted row's id in
  // the record.
  EXPECT_EQ(Text(workingPath(), "SELECT name FROM Level WHERE id = " + std::to_string(fresh.id)), "Brand new");
  // The list was read before either save, so one extra row means that the rename updated its row
  // and only the second save inserted.
  EXPECT_EQ(Number(workingPath(), "SELECT count(*) FROM Level"), static_cast<double>(levels->size() + 1));
}

TEST_F(DbReadsTest, ReplaceTableEmptiesItAndInsertsTheRecords) {
  std::vector<ZelvoGames::ProgressionUnlock> items(2);
  // Neither record is given an id, so the order checked below comes from the order of insertion.
  items[0].itemName = "Color_Black";
  items[1].itemName = "Weapon_Axe";
  db->ReplaceTable(items);
  auto rows = db->GetTable<ZelvoGames::ProgressionUnlock>();
  ASSERT_TRUE(rows && rows->size() == 2);
  EXPECT_EQ((*rows)[0].itemName, "Color_Black");
  EXPECT_EQ((*rows)[1].itemName, "Weapon_Axe");
  db->DeleteTable("ProgressionUnlock");
  EXPECT_EQ(Number(workingPath(), "SELECT count(*) FROM ProgressionUnlock"), 0);
}

TEST_F(DbReadsTest, CreateDatabaseStartsAFreshCopy) {
  // The shipped database has no such row, so its presence tells whether the working file was kept
  // or replaced.
  Exec(workingPath(), "INSERT INTO Level (name) VALUES ('Marker')");
  ASSERT_TRUE(db->CreateDatabase());
  EXPECT_EQ(Number(workingPath(), "SELECT count(*) FROM Level WHERE name = 'Marker'"), 0);
  Exec(workingPath(), "INSERT INTO Level (name) VALUES ('Marker')");
  ASSERT_TRUE(db->UpdateDatabase());  // the file exists: kept
  EXPECT_EQ(Number(workingPath(), "SELECT count(*) FROM Level WHERE name = 'Marker'"), 1);
}

TEST_F(DbReadsTest, ForcedUpdateCarriesTheRemoteDatabaseVersion) {
  // Both settings are changed, but only database_version survives the forced update.
  // Autorig_Enabled returns to the shipped "Yes", which shows that the rest of the table was
  // replaced.
  db->SetRemoteSetting("database_version", "7");
  db->SetRemoteSetting("Autorig_Enabled", "No");
  db->UpdateDB(true);
  EXPECT_EQ(Text(workingPath(), "SELECT value FROM RSettings WHERE name = 'database_version'"), "7");
  EXPECT_EQ(Text(workingPath(), "SELECT value FROM RSettings WHERE name = 'Autorig_Enabled'"), "Yes");
  EXPECT_EQ(db->GetRemoteSetting("database_version"), "7");

  db->SetRemoteSetting("database_version", "8");
  db->UpdateDB(false);  // not forced: the shipped value comes back
  EXPECT_EQ(Text(workingPath(), "SELECT value FROM RSettings WHERE name = 'database_version'"), "1");
}
