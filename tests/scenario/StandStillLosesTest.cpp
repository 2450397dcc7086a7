// A player who taps to start and never touches the joystick: the first level forgives it, the later ones do not
// (a heavy enemy walks up to a monster that never steps away). Every drawing of the autopilot is tried, so the
// loss is the level's doing and not one weak monster's.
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

TEST(StandStill, WinsLevelOneAndLosesLevelsFiveToTen) {
  EXPECT_EQ(PlayOnce(1, 1, true), "win");
  // The seed picks the first drawing: level 5 with all three, then the weapon-only level and the boss level.
  const struct {
    int level;
    uint64_t seed;
  } cases[] = {{5, 1}, {5, 2}, {5, 3}, {7, 2}, {10, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed));
    EXPECT_EQ(PlayOnce(c.level, c.seed, true), "loss");
  }
}
