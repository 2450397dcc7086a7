// Shared set-up of the studio tests: a shipped database built from content/database into a temporary
// game data folder, a runtime whose persistent data folder is temporary too, and the database object.
#pragma once
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/studio/CustomSQLManager.h"
#include "game/studio/DatabaseBuilder.h"
#include "game/studio/DbManager.h"
#include "tests/support/TempDir.h"

namespace studio_test {

inline std::string SqlSource() { return std::string(INKBRAWL_SOURCE_DIR) + "/content/database"; }

class StudioTest : public ::testing::Test {
 protected:
  TempDir tmp;
  std::string gameData = tmp / "data";
  std::string persistent = tmp / "persist";
  std::unique_ptr<engine::Runtime> rt;

  // Builds the shipped database stamped with `shippedVersion` and starts a runtime.
  void Start(const std::string& shippedVersion = "1.0") {
    std::string error;
    ASSERT_TRUE(ZelvoGames::DatabaseBuilder::Build(SqlSource(), shippedPath(), shippedVersion, error)) << error;
    rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true, .seed = 1, .dataDir = persistent});
  }

  std::string shippedPath() const { return gameData + "/Scripts/Database/database.bytes"; }
  std::string workingPath() const { return persistent + "/cache.tmp"; }

  // The game's database object, configured before it wakes (its start-up check runs in Awake).
  ZelvoGames::DbManager* MakeDb(const std::string& appVersion = "1.0", float minVersionToResetDB = 1.0f,
                                engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create("GameDatabase", parent);
    go->SetActive(false);
    go->AddComponent<ZelvoGames::CustomSQLManager>();
    auto* db = go->AddComponent<ZelvoGames::DbManager>();
    db->dataFolder = gameData;
    db->applicationVersion = appVersion;
    db->minVersionToResetDB = minVersionToResetDB;
    go->SetActive(true);
    return db;
  }


 public:
  // Direct access to a database file, bypassing the game's layer.
  static void Exec(const std::string& path, const std::string& sql) {
    SQLite::Database file(path, SQLite::OPEN_READWRITE);
    file.exec(sql);
  }
  static double Number(const std::string& path, const std::string& sql) {
    SQLite::Database file(path, SQLite::OPEN_READONLY);
    return file.execAndGet(sql).getDouble();
  }
  static std::string Text(const std::string& path, const std::string& sql) {
    SQLite::Database file(path, SQLite::OPEN_READONLY);
    return file.execAndGet(sql).getString();
  }

 protected:
  // A working database made now from the shipped one, then edited by `sql`, as an earlier run left it.
  void PrepareWorking(const std::string& sql) {
    std::filesystem::create_directories(persistent);
    std::filesystem::copy_file(shippedPath(), workingPath(), std::filesystem::copy_options::overwrite_existing);
    Exec(workingPath(), sql);
  }
};

}  // namespace studio_test
