// The game database starts with the services object: its working copy is made, replaced when broken, and a
// version update that loads the loading scene again still leads into the game.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameManager.h"
#include "game/services/ServicesManager.h"
#include "game/studio/DbManager.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

bool RunToGameScene(FlowTestWorld& w) {
  return w.rt->RunUntil([&] { return w.activeIndex() == 1 && GameManager::get(); }, 600, 1.f / 60.f);
}

bool IsSqliteFile(const std::string& path) { return ReadFile(path).rfind("SQLite format 3", 0) == 0; }

TEST(FlowDatabaseStartup, WorkingCopyIsMadeAndKeptWithTheServices) {
  FlowTestWorld w;
  const std::string working = w.data / "cache.tmp";
  StartGame(*w.rt);
  ASSERT_TRUE(RunToGameScene(w));
  EXPECT_TRUE(IsSqliteFile(working));
  ZelvoGames::DbManager* db = ZelvoGames::DbManager::get();
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(db->versionUpdateChecked);
  EXPECT_EQ(db->gameObject()->parentObject(), ServicesManager::get()->gameObject());
}

TEST(FlowDatabaseStartup, GarbageWorkingCopyIsReplacedWithAnErrorAndTheGameStarts) {
  FlowTestWorld w;
  const std::string working = w.data / "cache.tmp";
  WriteFile(working, std::string(4096, 'x'));
  engine::LogCapture log;
  StartGame(*w.rt);
  ASSERT_TRUE(RunToGameScene(w));
  bool error = false;
  for (const auto& e : log.entries()) error |= e.type == engine::LogType::Error;
  EXPECT_TRUE(error);
  EXPECT_TRUE(IsSqliteFile(working));
  EXPECT_NE(GameManager::get()->currentLevel(), nullptr);
}

TEST(FlowDatabaseStartup, VersionUpdateLoadsTheLoadingSceneAgainAndStillReachesTheGame) {
  FlowTestWorld w;
  engine::Resources::RegisterContentScenes();
  // The build claims a newer version than the shipped database's.
  engine::GameObject* services = engine::Resources::LoadTemplate(ServicesManager::kTemplatePath);
  ASSERT_NE(services, nullptr);
  auto* dbTemplate = services->GetComponentInChildren<ZelvoGames::DbManager>(true);
  ASSERT_NE(dbTemplate, nullptr);
  dbTemplate->applicationVersion = "2.0";
  engine::LogCapture log;
  StartGame(*w.rt);
  ASSERT_TRUE(RunToGameScene(w));
  EXPECT_TRUE(log.ContainsPrefix("Updating DB because"));
  EXPECT_EQ(log.Count("Starting the Async Loading"), 2);  // once per loading scene
  EXPECT_FALSE(log.Contains("Emergency Loading"));
  EXPECT_EQ(w.rt->scenes().scenesLoaded(), 3);  // loading, loading again, game
}

}  // namespace
