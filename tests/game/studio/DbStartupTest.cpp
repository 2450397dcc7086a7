// The database component's start-up: first copy, equal versions, version update, total reset, guards,
// and recovery from a broken working file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "game/studio/AppVersion.h"
#include "game/studio/DatabaseBuilder.h"
#include "engine/platform/Prefs.h"
#include "tests/game/studio/StudioFixture.h"

using namespace studio_test;
using engine::LogCapture;
using engine::LogType;

namespace {

// Drives the start-up of the database component through the states a working file can be in:
// absent, equal, older, far older, unreadable or damaged. Start comes first in the fixture tests,
// then the working file and preferences are prepared, and MakeDb last, because the version checks
// have already run when it returns. The outcome is read from the log, the working file, the
// preferences and the active scene. Marker rows and odd amounts set the prepared file apart from a
// fresh copy. Scene changes show only after a further step of the runtime.
int ErrorCount(const LogCapture& log) {
  int n = 0;
  for (const auto& e : log.entries()) n += e.type == LogType::Error;
  return n;
}

// The parent folder is created first because an ofstream cannot create it and would fail without a
// message. Binary mode keeps the bytes exact, and truncation removes any earlier content.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

class DbStartupTest : public StudioTest {
 protected:
  // Indexed by build index: 0 is the loading scene, 1 the game scene.
  int sceneBuilds[2] = {0, 0};
  bool loadingSceneHasDb = false;
  std::string loadingSceneAppVersion;

  // Registers two scenes that count how often they are built. The database flag and version are
  // read when scene 0 is built, not when it is registered, so a test may set them after this call
  // but before loading the scene.
  void RegisterScenes() {
    rt->scenes().RegisterScene(0, "Loading", [this](engine::Scene&, std::string&) {
      ++sceneBuilds[0];
      if (loadingSceneHasDb) MakeDb(loadingSceneAppVersion);
      return true;
    });
    rt->scenes().RegisterScene(1, "Game", [this](engine::Scene&, std::string&) {
      ++sceneBuilds[1];
      return true;
    });
  }
};

TEST_F(DbStartupTest, FirstRunCopiesTheShippedDatabase) {
  Start("1.0");
  // Guards the test itself: a file already present would make the later existence check
  // meaningless.
  ASSERT_FALSE(std::filesystem::exists(workingPath()));
  LogCapture log;
  ZelvoGames::DbManager* db = MakeDb("1.0");
  EXPECT_TRUE(std::filesystem::exists(workingPath()));
  EXPECT_EQ(db->persistentDbPath(), workingPath());
  EXPECT_EQ(db->projectDbPath(), shippedPath());
  EXPECT_TRUE(db->versionUpdateChecked);
  EXPECT_FLOAT_EQ(db->GetSetting("DatabaseVersion"), 1.0f);
  EXPECT_EQ(ErrorCount(log), 0);
  EXPECT_EQ(ZelvoGames::DbManager::get(), db);
}

TEST_F(DbStartupTest, EqualVersionsKeepTheWorkingDatabase) {
  Start("1.0");
  // Neither the amount 77 nor the marker row is in the shipped database, so finding both
  // afterwards proves that the file was not copied again.
  PrepareWorking("UPDATE Currency SET amount = 77 WHERE id = 1; INSERT INTO Level (name) VALUES ('Marker');");
  LogCapture log;
  ZelvoGames::DbManager* db = MakeDb("1.0");
  EXPECT_TRUE(db->versionUpdateChecked);
  ASSERT_FALSE(db->currencies().empty());
  EXPECT_EQ(db->currencies().front().amount, 77);
  EXPECT_EQ(Number(workingPath(), "SELECT count(*) FROM Level WHERE name = 'Marker'"), 1);
  EXPECT_FALSE(log.ContainsPrefix("Updating DB because"));
  EXPECT_FALSE(log.Contains("RESET DB"));
}

TEST_F(DbStartupTest, NewerApplicationReplacesTheWorkingDatabaseKeepingCurrencyAndUserSettings) {
  // Three versions decide the path: the application is 20, the working file 14 and the reset
  // threshold 13. Since 14 is below 20 but not below 13, the file is updated and not reset.
  Start("20");
  PrepareWorking(
      "UPDATE GameSettings SET value = 14 WHERE idName = 'DatabaseVersion';"
      "UPDATE Currency SET amount = 345 WHERE id = 1;"
      "UPDATE UserSettings SET language = 'spanish', sessionNumber = 41;"
      "UPDATE RSettings SET value = 'No' WHERE name = 'Autorig_Enabled';"
      "INSERT INTO Level (name) VALUES ('Marker');");
  RegisterScenes();
  // The game scene is made active so that the move to scene 0 after the update can be seen.
  ASSERT_TRUE(rt->scenes().LoadSceneImmediate(1));
  engine::Prefs::SetInt("Coins", 9);

  LogCapture log;
  ZelvoGames::DbManager* db = MakeDb("20", 13);
  EXPECT_TRUE(log.Contains("Updating DB because  App version: 20 Database Version: 14"));
  EXPECT_TRUE(db->versionUpdateChecked);
  EXPECT_DOUBLE_EQ(Number(workingPath(), "SELECT value FROM GameSettings WHERE idName = 'DatabaseVersion'"), 20);
  // The marker is gone and the remote setting is back to its shipped value, so the file really was
  // replaced. The amount, language and session count below were carried into the new one.
  EXPECT_EQ(Number(workingPath(), "SELECT count(*) FROM Level WHERE name = 'Marker'"), 0);
  EXPECT_EQ(Text(workingPath(), "SELECT value FROM RSettings WHERE name = 'Autorig_Enabled'"), "Yes");
  EXPECT_EQ(Number(workingPath(), "SELECT amount FROM Currency ORDER BY id LIMIT 1"), 345);
  EXPECT_EQ(Text(workingPath(), "SELECT language FROM UserSettings ORDER BY id LIMIT 1"), "spanish");
  // The settings read of this start counted one more session before the row was carried over.
  EXPECT_EQ(Number(workingPath(), "SELECT sessionNumber FROM UserSettings ORDER BY id LIMIT 1"), 42);
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 9);

  // The scene is not switched inside MakeDb; the load takes effect in the next step.
  rt->Step(1.f / 60);
  ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 0);
}

TEST_F(DbStartupTest, StoredVersionBelowTheResetThresholdResetsEverything) {
  Start("20");
  PrepareWorking(
      "UPDATE GameSettings SET value = 12 WHERE idName = 'DatabaseVersion';"
      "UPDATE Currency SET amount = 345 WHERE id = 1;"
      "INSERT INTO Level (name) VALUES ('Marker');");
  RegisterScenes();
  ASSERT_TRUE(rt->scenes().LoadSceneImmediate(1));
  engine::Prefs::SetInt("Coins", 50);
  engine::Prefs::SetString("SavedMonster", "{}");

  LogCapture log;
  ZelvoGames::DbManager* db = MakeDb("20", 13);
  EXPECT_TRUE(log.Contains("RESET DB"));
  EXPECT_TRUE(db->versionUpdateChecked);
  EXPECT_FALSE(engine::Prefs::HasKey("Coins"));
  EXPECT_FALSE(engine::Prefs::HasKey("SavedMonster"));
  EXPECT_DOUBLE_EQ(Number(workingPath(), "SELECT value FROM GameSettings WHERE idName = 'DatabaseVersion'"), 20);
  // Unlike a version update, a reset does not carry the currency over: 345 becomes the shipped 0.
  EXPECT_EQ(Number(workingPath(), "SELECT amount FROM Currency ORDER BY id LIMIT 1"), 0);
  EXPECT_EQ(Number(workingPath(), "SELECT count(*) FROM Level WHERE name = 'Marker'"), 0);

  // Taken after MakeDb and before the step, so the difference counts only the reload that the
  // reset asked for.
  const int gameBuildsBefore = sceneBuilds[1];
  rt->Step(1.f / 60);
  EXPECT_EQ(sceneBuilds[1], gameBuildsBefore + 1);  // the active scene reloaded
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 1);
}

TEST_F(DbStartupTest, ResetThresholdAboveTheApplicationVersionKeepsThePlayersPreferences) {
  Start("1.0");
  // The stored 1 is below the threshold of 13, which alone would call for a reset. The application
  // is at 1 as well, so a fresh copy would be below 13 again; the reset is skipped and the coins
  // stay.
  PrepareWorking("UPDATE GameSettings SET value = 1 WHERE idName = 'DatabaseVersion';");
  engine::Prefs::SetInt("Coins", 50);
  LogCapture log;
  ZelvoGames::DbManager* db = MakeDb("1.0", 13);
  EXPECT_TRUE(log.Contains("minVersionToResetDB 13 is above the application version 1; the total reset is skipped"));
  EXPECT_FALSE(log.Contains("RESET DB"));
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 50);
  EXPECT_TRUE(db->versionUpdateChecked);
}

TEST_F(DbStartupTest, ShippedDatabaseOlderThanTheApplicationUpdatesOnlyOnce) {
  // The shipped file carries version 1 while the component is told that the application is 2. A
  // fresh copy is therefore still older than the application, and without a guard each reload
  // would start another update.
  Start("1.0");
  RegisterScenes();
  // Each build of scene 0 now creates a new database object, as a loading scene that holds one
  // would, so the reload runs the start-up checks again.
  loadingSceneHasDb = true;
  loadingSceneAppVersion = "2";
  LogCapture log;
  ASSERT_TRUE(rt->scenes().LoadSceneImmediate(0));  // the loading scene holds the database object
  EXPECT_EQ(log.Count("Updating DB because  App version: 2 Database Version: 1"), 1);
  // Leaves room for further reloads, so that an endless update loop would show in the counts
  // below.
  rt->Run(5);
  EXPECT_EQ(sceneBuilds[0], 2);  // the update's reload of scene 0, and no more
  EXPECT_EQ(log.Count("Updating DB because  App version: 2 Database Version: 1"), 1);
  EXPECT_TRUE(log.ContainsPrefix("The shipped database's version 1 is below the application version 2"));
  ASSERT_NE(ZelvoGames::DbManager::get(), nullptr);
  EXPECT_TRUE(ZelvoGames::DbManager::get()->versionUpdateChecked);
}

// One way to spoil the working file. The maker receives both paths because the truncated case is
// cut from the shipped file.
struct BrokenFile {
  const char* name;
  std::function<void(const std::string& shipped, const std::string& working)> make;
};

class BrokenWorkingDbTest : public DbStartupTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenWorkingDbTest, IsReplacedFromTheShippedCopyWithALoggedError) {
  Start("1.0");
  // The makers need the folder: opening a database in SQLite creates a missing file but not a
  // missing directory.
  std::filesystem::create_directories(persistent);
  GetParam().make(shippedPath(), workingPath());
  engine::Prefs::SetInt("Coins", 5);
  LogCapture log;
  ZelvoGames::DbManager* db = MakeDb("1.0");
  EXPECT_GE(ErrorCount(log), 1);
  EXPECT_TRUE(db->versionUpdateChecked);
  EXPECT_FLOAT_EQ(db->GetSetting("DatabaseVersion"), 1.0f);
  // Reads a shipped value, which shows that the replacement is open and usable and not merely
  // present on disk.
  EXPECT_EQ(db->GetRemoteSetting("Autorig_Enabled"), "Yes");
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 5);  // progress lives in the preferences and is kept
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenWorkingDbTest,
    ::testing::Values(
        BrokenFile{"Garbage", [](const std::string&, const std::string& w) {
                     // SQLite recognises a file by its leading bytes, and a run of x is not a
                     // valid header.
                     WriteBytes(w, std::string(4096, 'x') + "not a database");
                   }},
        BrokenFile{"Empty", [](const std::string&, const std::string& w) { WriteBytes(w, ""); }},
        BrokenFile{"Truncated",
                   [](const std::string& s, const std::string& w) {
                     std::ifstream in(s, std::ios::binary);
                     std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                     // The first half keeps a valid header, so the damage lies in the missing
                     // pages and not in the file type.
                     WriteBytes(w, bytes.substr(0, bytes.size() / 2));
                   }},
        BrokenFile{"ForeignDatabase",
                   [](const std::string&, const std::string& w) {
                     SQLite::Database other(w, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                     // A sound SQLite file without any of the game's tables. It opens without
                     // error, so only a look at its contents can reveal the problem.
                     other.exec("CREATE TABLE Notes (text TEXT); INSERT INTO Notes VALUES ('hello');");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbStartupTest, MissingShippedDatabaseIsAnErrorNotACrash) {
  Start("1.0");
  // Removed between Start and MakeDb, so the component finds neither a working file nor a source
  // to copy.
  std::filesystem::remove(shippedPath());
  LogCapture log;
  ZelvoGames::DbManager* db = MakeDb("1.0");
  EXPECT_TRUE(log.ContainsPrefix("Cannot create the working database: the shipped database"));
  // The flag is set even though nothing could be opened, so code that waits for it is not held up
  // for good.
  EXPECT_TRUE(db->versionUpdateChecked);
  EXPECT_EQ(db->GetRemoteSetting("Autorig_Enabled"), "");
  // A failed start must not leave an empty file behind, which a later start would find in place of
  // a database.
  EXPECT_FALSE(std::filesystem::exists(workingPath()));
}

struct SessionCase {
  const char* version;
  int expectedSessions;
};

class SessionCountTest : public DbStartupTest, public ::testing::WithParamInterface<SessionCase> {};

// The limit is exclusive: version 5 leaves the count at 0, while 5.5 and 14 raise it to 1. The
// value is checked both in memory and in the file, since a count that was not written would be
// lost at the next start.
TEST_P(SessionCountTest, FirstSettingsReadCountsASessionAboveVersionFive) {
  Start(GetParam().version);
  // The threshold of 1 lies below each tested version, so no reset can disturb the count.
  ZelvoGames::DbManager* db = MakeDb(GetParam().version, 1);
  ASSERT_NE(db->userSettings(), nullptr);
  EXPECT_EQ(db->userSettings()->sessionNumber(), GetParam().expectedSessions);
  EXPECT_EQ(Number(workingPath(), "SELECT sessionNumber FROM UserSettings ORDER BY id LIMIT 1"),
            GetParam().expectedSessions);
}

INSTANTIATE_TEST_SUITE_P(Versions, SessionCountTest,
                         ::testing::Values(SessionCase{"5", 0}, SessionCase{"5.5", 1}, SessionCase{"14", 1}),
                         [](const auto& info) {
                           std::string name = std::string("Version_") + info.param.version;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so version 5.5 becomes Version_5_5.
                           for (char& c : name) c = c == '.' ? '_' : c;
                           return name;
                         });

TEST(GameDatabaseTemplateTest, StartsFromTheContentSqlWhenNoShippedFileIsBuilt) {
  TempDir tmp;
  // Uses its own runtime and not the fixture, which would supply a shipped database. The content
  // folder is the real source tree, while the written data goes to the temporary folder.
  engine::Runtime rt(engine::RuntimeOptions{.headless = true,
                                            .seed = 1,
                                            .dataDir = tmp / "persist",
                                            .contentDir = std::string(INKBRAWL_SOURCE_DIR) + "/content"});
  engine::LogCapture log;
  engine::GameObject* templ = engine::Resources::LoadTemplate("database/GameDatabase");
  ASSERT_NE(templ, nullptr);
  // The component has done its start-up when this returns; the checks below run without a single
  // step.
  engine::GameObject* go = engine::Instantiate(templ);
  ASSERT_NE(go, nullptr);
  ZelvoGames::DbManager* db = go->GetComponent<ZelvoGames::DbManager>();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(ZelvoGames::DbManager::get(), db);
  EXPECT_FLOAT_EQ(db->minVersionToResetDB, 1.0f);
  EXPECT_TRUE(db->versionUpdateChecked);
  EXPECT_TRUE(std::filesystem::exists(tmp / "persist/cache.tmp"));
  // No shipped file was supplied, so its presence now means that it was built during start-up.
  EXPECT_TRUE(std::filesystem::exists(db->projectDbPath()));
  EXPECT_FLOAT_EQ(db->GetSetting("DatabaseVersion"), ZelvoGames::VersionNumber(engine::Application::version()));
  EXPECT_EQ(db->GetIntRemoteSetting("Premade_Weapons_Start_Level", 0), 6);
  // Each error is reported with its own text, so a failure names the message that caused it.
  for (const auto& e : log.entries()) EXPECT_NE(e.type, engine::LogType::Error) << e.text;
}

// Damage is not an older version: a working copy whose version cannot be read, or that lacks a table the game's
// records need, is replaced from the shipped copy; no preference is deleted and the coins and user settings go
// over where they can be read.
struct Damage {
  const char* name;
  const char* sql;
  // When false, the check that the amount was carried over is left out, for damage that makes the
  // currency itself unreadable.
  bool currencyReadable;
};

class DamagedWorkingDbTest : public DbStartupTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedWorkingDbTest, IsReplacedKeepingEveryPreferenceAndTheProgress) {
  Start("20");
  // The progress is written before the damaging SQL runs, because some cases drop UserSettings and
  // an UPDATE after that would fail.
  PrepareWorking(std::string("UPDATE Currency SET amount = 245 WHERE id = 1;"
                             "UPDATE UserSettings SET language = 'spanish';") +
                 GetParam().sql);
  RegisterScenes();
  ASSERT_TRUE(rt->scenes().LoadSceneImmediate(1));
  engine::Prefs::SetInt("Coins", 245);
  engine::Prefs::SetInt("Current Level", 4);

  LogCapture log;
  ZelvoGames::DbManager* db = MakeDb("20", 13);
  // VersionZero shows why this matters: 0 is below the threshold of 13, so taken as an old version
  // it would reset everything and delete the coins.
  EXPECT_FALSE(log.Contains("RESET DB"));
  EXPECT_TRUE(log.ContainsPrefix("The working database " + workingPath() + " is damaged ("));
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 245);
  EXPECT_EQ(engine::Prefs::GetInt("Current Level"), 4);
  std::string shape;
  // Checks the whole shape of the new file, so one test body covers whichever table or column the
  // case removed.
  EXPECT_TRUE(ZelvoGames::DatabaseBuilder::Check(workingPath(), shape)) << shape;
  EXPECT_DOUBLE_EQ(Number(workingPath(), "SELECT value FROM GameSettings WHERE idName = 'DatabaseVersion'"), 20);
  if (GetParam().currencyReadable)
    EXPECT_EQ(Number(workingPath(), "SELECT amount FROM Currency ORDER BY id LIMIT 1"), 245);
  EXPECT_TRUE(db->versionUpdateChecked);

  // Sound now: the next start keeps it as it is.
  LogCapture next;
  // The first database object is retired and a step is run before the second start, which then has
  // to judge the repaired file afresh.
  db->gameObject()->SetActive(false);
  engine::Destroy(db->gameObject());
  rt->Step(1.f / 60);
  MakeDb("20", 13);
  EXPECT_FALSE(next.ContainsPrefix("The working database"));
  EXPECT_FALSE(next.Contains("RESET DB"));
}

// Each case leaves a file that SQLite still opens. Four spoil the version row, one renames the
// column that holds the value, and five drop a table. Storing 'abc' is possible because an
// ordinary SQLite column type is a preference and not a restriction.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedWorkingDbTest,
    ::testing::Values(
        Damage{"VersionText", "UPDATE GameSettings SET value = 'abc' WHERE idName = 'DatabaseVersion';", true},
        Damage{"VersionNull", "UPDATE GameSettings SET value = NULL WHERE idName = 'DatabaseVersion';", true},
        Damage{"VersionZero", "UPDATE GameSettings SET value = 0 WHERE idName = 'DatabaseVersion';", true},
        Damage{"VersionRowMissing", "DELETE FROM GameSettings WHERE idName = 'DatabaseVersion';", true},
        Damage{"ValueColumnRenamed", "ALTER TABLE GameSettings RENAME COLUMN value TO worth;", true},
        Damage{"NoRSettings", "DROP TABLE RSettings;", true},
        Damage{"NoUserSettings", "DROP TABLE UserSettings;", true},
        Damage{"NoLocalizedText", "DROP TABLE LocalizedText;", true},
        Damage{"NoPrize", "DROP TABLE Prize;", true},
        Damage{"NoProgressionUnlock", "DROP TABLE ProgressionUnlock;", true}),
    [](const auto& info) { return std::string(info.param.name); });
