// The autopilot plays the game from a fresh data folder, headless, at the fixed step with a fixed seed, and
// the test checks what a player would see: the levels reached, the results, the balance, the stored indices,
// the kept monster, and resuming after the run is killed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"
#include "tests/scenario/AutoplayRun.h"

namespace {

using engine::Prefs;

int LevelReward(int slot) {
  char path[96];
  std::snprintf(path, sizeof path, INKBRAWL_SOURCE_DIR "/content/levels/Level%02d.json", slot + 1);
  auto level = nlohmann::json::parse(std::ifstream(path));
  for (const auto& c : level["components"])
    if (c.value("type", "") == "LevelView" || c.value("type", "") == "BossLevelView") return c.value("levelReward", 20);
  return -1;
}

// A monster kept across the reload: on the monster layer, among the objects that survive scene loads.
bool KeptMonsterExists(engine::Runtime& rt) {
  engine::Scene* kept = rt.scenes().dontDestroyScene();
  const int layer = engine::LayerMask::NameToLayer("MainCharacter");
  if (!kept) return false;
  for (engine::GameObject* g : kept->GetRootGameObjects())
    if (g->layer() == layer) return true;
  return false;
}

std::string Describe(const autopilot::Autopilot& pilot) { return pilot.Report().dump(1); }

TEST(Autoplay, FreshStartWinsLevelsOneToThree) {
  AutoplayRun run(3);
  // Level by level, so that what the player keeps can be looked at between them.
  std::vector<bool> keptAfter;
  auto look = [&] {
    if (run.pilot->levels().size() != keptAfter.size()) keptAfter.push_back(KeptMonsterExists(*run.rt));
    return false;
  };
  run.PlayUntil(look, 60 * 60 * 15);
  look();  // the last level ends with the run
  ASSERT_TRUE(run.pilot->finished()) << Describe(*run.pilot);
  ASSERT_FALSE(run.pilot->stuck()) << Describe(*run.pilot);
  const auto& levels = run.pilot->levels();
  ASSERT_EQ(levels.size(), 3u);
  ASSERT_EQ(keptAfter.size(), 3u);
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& r = levels[i];
    SCOPED_TRACE("level run " + std::to_string(i + 1));
    EXPECT_EQ(r.result, "win");
    EXPECT_EQ(r.shownLevel, static_cast<int>(i) + 1);
    EXPECT_EQ(r.slot, static_cast<int>(i));
    EXPECT_EQ(r.levelText, "LEVEL " + std::to_string(i + 1));
    EXPECT_GT(r.enemiesKilled, 0);
    // The plain reward pays the level's reward on top of whatever was picked up in the level (less what the
    // shop took).
    EXPECT_GE(r.coinsAfter - r.coinsBefore + r.coinsSpent, LevelReward(r.slot));
    if (i > 0) EXPECT_EQ(r.coinsBefore, levels[i - 1].coinsAfter);
    EXPECT_TRUE(keptAfter[i]) << "the winning monster is kept for the next level";
  }
  // The stored progress points at the fourth level.
  EXPECT_EQ(Prefs::GetInt("Current Fake Level", 0), 4);
  EXPECT_EQ(Prefs::GetInt("Current Level", -1), 3);
  EXPECT_EQ(Prefs::GetInt("Real Level", -1), 3);
  EXPECT_EQ(Prefs::GetInt("Coins", -1), levels.back().coinsAfter);
}

TEST(Autoplay, ARunKilledInLevelTwoResumesThereWithTheBalanceOfLevelOne) {
  TempDir data;
  int balanceAfterOne = -1;
  int spentInTwo = -1;
  {
    AutoplayRun first(5, 1, data.path);
    first.PlayUntil([&] { return first.pilot->levels().size() == 1 && first.pilot->screen() == autopilot::Screen::Fight; },
                    60 * 60 * 10);
    ASSERT_EQ(first.pilot->levels().size(), 1u) << Describe(*first.pilot);
    ASSERT_EQ(first.pilot->levels()[0].result, "win") << Describe(*first.pilot);
    balanceAfterOne = first.pilot->levels()[0].coinsAfter;
    // Half a minute into level 2's fight, the process goes away (no orderly end of the level).
    first.PlayUntil([] { return false; }, 60 * 5);
    ASSERT_EQ(first.pilot->levels().size(), 1u);
    spentInTwo = first.pilot->Report()["shop"]["coinsSpent"];  // a colour bought before the fight
  }
  AutoplayRun again(1, 1, data.path);
  ASSERT_TRUE(again.Play(60 * 60 * 10)) << Describe(*again.pilot);
  ASSERT_EQ(again.pilot->levels().size(), 1u);
  const auto& r = again.pilot->levels()[0];
  EXPECT_EQ(r.shownLevel, 2);
  EXPECT_EQ(r.slot, 1);
  // Level 2's coins picked up before the process went were stored as each arrived at the counter (it lays
  // four), and the shop's purchase, and nothing else.
  EXPECT_GE(r.coinsBefore, balanceAfterOne - spentInTwo);
  EXPECT_LE(r.coinsBefore, balanceAfterOne - spentInTwo + 4);
}

}  // namespace
