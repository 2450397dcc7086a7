// The shipped database built from content/database: shape, version stamp, and refusal of bad sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Version.h"
#include "game/studio/AppVersion.h"
#include "tests/game/studio/StudioFixture.h"

using namespace studio_test;
using ZelvoGames::DatabaseBuilder;

namespace {
// Builds databases from the project's SQL sources and checks the result: the version stamp, the
// rows looked up by name, and the error text when a source or a finished file is unusable. Tests
// that need a bad source first copy the .sql files into a temporary folder and add or change
// something there, which leaves the real content untouched. Build is then run on the copy, and
// StoredVersion and Check are asked about its output. The target folder is created first because
// copy_file does not create it.
void CopySources(const std::string& to) {
  std::filesystem::create_directories(to);
  for (const auto& e : std::filesystem::directory_iterator(SqlSource())) {
    if (e.path().extension() == ".sql") std::filesystem::copy_file(e.path(), to + "/" + e.path().filename().string());
  }
}
}  // namespace

TEST(DatabaseBuilderTest, ContentBuildsAndCarriesTheApplicationVersion) {
  TempDir tmp;
  const std::string out = tmp / "data/Scripts/Database/database.bytes";
  std::string error;
  ASSERT_TRUE(DatabaseBuilder::Build(SqlSource(), out, engine::kApplicationVersion, error)) << error;
  EXPECT_TRUE(DatabaseBuilder::Check(out, error)) << error;
  EXPECT_FLOAT_EQ(static_cast<float>(StudioTest::Number(out, "SELECT value FROM GameSettings WHERE idName = 'DatabaseVersion'")),
                  ZelvoGames::VersionNumber(engine::kApplicationVersion));
  ASSERT_TRUE(DatabaseBuilder::StoredVersion(out).has_value());
  EXPECT_FLOAT_EQ(static_cast<float>(*DatabaseBuilder::StoredVersion(out)),
                  ZelvoGames::VersionNumber(engine::kApplicationVersion));
  // Every row the game reads by name is there.
  for (const char* name : {"ShowAdsUiElements", "ShowSocialNetworks", "AllowRewardedVideos"}) {
    // Exactly one row is required: a missing name would count 0 and a duplicated one 2, and both
    // fail.
    EXPECT_EQ(StudioTest::Number(out, std::string("SELECT count(*) FROM GameSettings WHERE idName = '") + name + "'"), 1) << name;
  }
  for (const char* name : {"Allow_Ads", "Interstitials_Min_Level", "Banner_Min_Level", "Time_Between_Interstitials",
                           "Interstitials_Frequency_levels", "Autorig_Enabled", "Premade_Weapons_Start_Level",
                           "database_version"}) {
    EXPECT_EQ(StudioTest::Number(out, std::string("SELECT count(*) FROM RSettings WHERE name = '") + name + "'"), 1) << name;
  }
}

TEST(DatabaseBuilderTest, ABrokenSourceFailsAndLeavesTheEarlierBuildInPlace) {
  TempDir tmp;
  const std::string sql = tmp / "sql";
  const std::string out = tmp / "database.bytes";
  CopySources(sql);
  std::string error;
  ASSERT_TRUE(DatabaseBuilder::Build(sql, out, "3", error)) << error;

  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Build reads the folder.
  std::ofstream(sql + "/99_broken.sql") << "INSERT INTO NoSuchTable VALUES (1);";
  EXPECT_FALSE(DatabaseBuilder::Build(sql, out, "4", error));
  EXPECT_NE(error.find("99_broken.sql"), std::string::npos) << error;
  // The failed build asked for version 4, so reading 3 proves that the earlier output was not
  // overwritten, not even in part.
  EXPECT_DOUBLE_EQ(StudioTest::Number(out, "SELECT value FROM GameSettings WHERE idName = 'DatabaseVersion'"), 3);
  EXPECT_FALSE(std::filesystem::exists(out + ".part"));
}

TEST(DatabaseBuilderTest, ATableThatLostAColumnOfItsRecordIsRefused) {
  TempDir tmp;
  const std::string sql = tmp / "sql";
  CopySources(sql);
  // The ALTER itself is valid SQL, so the refusal has to come from comparing the finished tables
  // with the records. It needs Prize to exist already, hence a file name that sorts behind the
  // others.
  std::ofstream(sql + "/99_drop.sql") << "ALTER TABLE Prize DROP COLUMN prizeContentAfterLoop;";
  std::string error;
  EXPECT_FALSE(DatabaseBuilder::Build(sql, tmp / "database.bytes", "1", error));
  EXPECT_EQ(error, "the table Prize has no TEXT column prizeContentAfterLoop");
}

TEST(DatabaseBuilderTest, AFileThatIsNoDatabaseOrHasNoVersionGivesNone) {
  TempDir tmp;
  const std::string junk = tmp / "junk.bytes";
  std::ofstream(junk) << "not a database at all, only text long enough to fill a page header";
  std::string error;
  EXPECT_FALSE(DatabaseBuilder::StoredVersion(junk).has_value());
  EXPECT_FALSE(DatabaseBuilder::Check(junk, error));
  EXPECT_NE(error.find("junk.bytes"), std::string::npos) << error;
  EXPECT_FALSE(DatabaseBuilder::StoredVersion(tmp / "missing.bytes").has_value());

  const std::string sql = tmp / "sql";
  const std::string out = tmp / "database.bytes";
  CopySources(sql);
  ASSERT_TRUE(DatabaseBuilder::Build(sql, out, "3", error)) << error;
  // The tables stay complete here; the missing version row alone makes StoredVersion return
  // nothing and Check fail.
  StudioTest::Exec(out, "DELETE FROM GameSettings WHERE idName = 'DatabaseVersion'");
  EXPECT_FALSE(DatabaseBuilder::StoredVersion(out).has_value());
  EXPECT_FALSE(DatabaseBuilder::Check(out, error));
  EXPECT_EQ(error, "GameSettings has no DatabaseVersion row");
}
