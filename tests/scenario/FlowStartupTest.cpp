// The game started as the program starts it: services object, loading scene, background load of the game
// scene, the level of the stored slot; then the level loop driven through its entry points and keys.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Prefs.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/services/ServicesManager.h"
#include "game/studio/PrefKeys.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

using engine::Prefs;

std::string LevelName() {
  GameManager* gm = GameManager::get();
  return gm && gm->currentLevel() ? gm->currentLevel()->gameObject()->name() : "";
}

bool RunToGameScene(FlowTestWorld& w, int maxFrames = 600) {
  return w.rt->RunUntil([&] { return w.activeIndex() == 1; }, maxFrames, 1.f / 60.f);
}

TEST(FlowStartup, FreshStartReachesTheFirstLevelThroughTheBackgroundLoad) {
  FlowTestWorld w;
  engine::LogCapture log;
  StartGame(*w.rt);
  EXPECT_EQ(w.activeIndex(), 0);
  ServicesManager* services = ServicesManager::get();
  ASSERT_NE(services, nullptr);
  ASSERT_TRUE(RunToGameScene(w, 30));
  EXPECT_TRUE(log.Contains("Starting the Async Loading"));
  EXPECT_FALSE(log.Contains("Emergency Loading"));
  EXPECT_TRUE(services->loadingOp && services->loadingOp->isDone());
  EXPECT_TRUE(log.Contains("[BCHECK] Fixed Indexes: 1 | R_0 | 0"));
  EXPECT_EQ(LevelName(), "Level01");
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_EQ(log.Count("Starting the Async Loading"), 1);
  for (const auto& e : log.entries()) EXPECT_NE(e.type, engine::LogType::Error) << e.text;

  // A level change reloads the game scene; the services object stays the same.
  GameManager::get()->EndGame(true);
  GameManager::get()->GoToNextLevel(false);
  w.rt->Run(2);
  EXPECT_EQ(LevelName(), "Level02");
  EXPECT_EQ(ServicesManager::get(), services);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1), 2);
}

TEST(FlowStartup, StoredShownLevelAfterTheLastTemplateIsRepairedIntoTheSecondTemplate) {
  FlowTestWorld w;
  Prefs::SetInt(PrefKeys::CurrentFakeLevel, 41);  // forty templates: the first level of the second pass
  engine::LogCapture log;
  StartGame(*w.rt);
  ASSERT_TRUE(RunToGameScene(w));
  EXPECT_TRUE(log.Contains("[BCHECK] OLD Indexes: 41 | R_0 | 0"));
  EXPECT_TRUE(log.Contains("[BCHECK] Fixed Indexes: 41 | R_1 | 41"));
  EXPECT_EQ(LevelName(), "Level02");
  EXPECT_FALSE(GameManager::get()->IsFirstLoop());

  // Once per version: the next level keeps its own indices.
  log.Clear();
  GameManager::get()->GoToNextLevel(false);
  w.rt->Run(2);
  EXPECT_FALSE(log.ContainsPrefix("[BCHECK]"));
  EXPECT_EQ(LevelName(), "Level03");
}

TEST(FlowStartup, StuckBackgroundLoadFallsBackToADirectLoad) {
  FlowTestWorld w;
  w.rt->scenes().asyncProgressOverride = [](int) { return 0.05f; };
  engine::LogCapture log;
  StartGame(*w.rt);
  w.rt->Run(170);  // 2.83 s
  EXPECT_EQ(w.activeIndex(), 0);
  ASSERT_TRUE(RunToGameScene(w, 30));
  EXPECT_EQ(log.Count("Emergency Loading"), 1);
  EXPECT_EQ(LevelName(), "Level01");
}

TEST(FlowStartup, WinAdvancesAndLossHoldsTheStoredLevel) {
  FlowTestWorld w;
  StartGame(*w.rt);
  ASSERT_TRUE(RunToGameScene(w));
  // Won: the results lead on to the next level.
  GameManager::get()->EndGame(true);
  w.rt->Run(40);
  GameManager::get()->GoToNextLevel(false);
  w.rt->Run(2);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1), 2);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::RealLevel, 0), 1);
  // Lost: retried, same level.
  GameManager::get()->EndGame(false);
  w.rt->Run(40);
  GameManager::get()->RestartGame();
  w.rt->Run(2);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1), 2);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::RealLevel, 0), 1);
  EXPECT_EQ(LevelName(), "Level02");
  EXPECT_EQ(GameManager::get()->currentState, GameState::Menu);
}

TEST(FlowStartup, DeveloperKeysAreIgnoredWithoutDeveloperMode) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "normal run");
    FlowTestWorld w(dev);
    engine::ScriptedInput keys;
    w.rt->input().AddSource(&keys);
    StartGame(*w.rt);
    ASSERT_TRUE(RunToGameScene(w));
    w.rt->Run(2);
    keys.Key(engine::KeyCode::N).Wait(3).Key(engine::KeyCode::V);
    w.rt->Run(12);
    EXPECT_EQ(LevelName(), dev ? "Level02" : "Level01");
    EXPECT_EQ(GameManager::get()->gameEnded, dev);
    w.rt->input().RemoveSource(&keys);
  }
}

}  // namespace
