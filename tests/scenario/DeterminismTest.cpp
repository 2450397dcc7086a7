// A scripted fight at the fixed step with a fixed seed ends in the same state every time: the autopilot plays
// level 1 for a fixed number of frames and the positions (rounded), health values and balance are hashed.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/flow/GameStateHash.h"
#include "tests/scenario/AutoplayRun.h"

namespace {

struct Outcome {
  std::string text;
  uint64_t hash;
};

Outcome Fight(uint64_t seed) {
  AutoplayRun run(1, seed);
  // To the fight, then 20 s of it.
  run.PlayUntil([&] { return run.pilot->screen() == autopilot::Screen::Fight; }, 60 * 120);
  EXPECT_EQ(run.pilot->screen(), autopilot::Screen::Fight) << run.pilot->Report().dump(1);
  run.PlayUntil([] { return false; }, 60 * 20);
  GameStateHash state = GameStateHash::Now();
  return {state.text, state.hash};
}

// The value of this build's fight; a change in the game's rules or content changes it (update it then,
// after checking that two runs agree).
constexpr uint64_t kExpected = 3232000054419953882ull;

TEST(Determinism, TwoRunsOfTheSameFightEndAlike) {
  Outcome a = Fight(7), b = Fight(7);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_NE(a.text.find("coins"), std::string::npos);
  EXPECT_EQ(a.hash, kExpected) << "state:\n" << a.text;
}

}  // namespace
