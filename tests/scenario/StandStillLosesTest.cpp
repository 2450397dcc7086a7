// A player who taps to start and never touches the joystick: the first level forgives it, level 5 does not.
// Every drawing of the autopilot is tried, so the loss is the level's doing and not one weak monster's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/AutoplayRun.h"

namespace {

std::string PlayOnce(int level, uint64_t seed, bool standStill) {
  AutoplayRun run(1, 1, {}, level, standStill, seed);
  EXPECT_TRUE(run.Play(60 * 60 * 4)) << "level " << level << " did not finish in four minutes";
  const auto report = run.pilot->Report();
  return report["levels"].empty() ? "none" : report["levels"][0].value("result", "none");
}

}  // namespace

TEST(StandStill, WinsLevelOneAndLosesLevelFiveWithEveryDrawing) {
  EXPECT_EQ(PlayOnce(1, 1, true), "win");
  // The seed picks the first drawing: three seeds, three drawings.
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(PlayOnce(5, seed, true), "loss");
  }
}
