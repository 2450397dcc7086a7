// What the autopilot writes down about one level it played, and the frame-time percentiles of that level.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace autopilot {

struct Percentiles {
  double p50 = 0, p95 = 0, p99 = 0, max = 0;
  // Nearest-rank percentiles of the samples (all zero when there are none).
  static Percentiles Of(std::vector<double> samples);
};

struct LevelRecord {
  int run = 0;            // 1 for the first level the autopilot played
  int shownLevel = 0;     // the number the player sees
  int slot = 0;           // the level template slot
  std::string levelText;  // the HUD's title, when it has one
  std::string shape;      // the monster drawing used
  std::string result;     // "win", "loss", "skipped", "interrupted" or "stuck"
  std::string stuckOn;    // the screen that timed out, for "stuck"
  double secondsToFinish = 0;  // from the level's scene load to its results
  double fightSeconds = 0;     // from tap to start to the results
  double playSeconds = 0;      // the fight less the time reward screens (save-me, boss loot) covered it
  int coinsBefore = 0, coinsAfter = 0;
  int coinsSpent = 0;  // at the shop strips during the level
  bool coinsAfterKnown = false;
  int enemiesKilled = 0;
  std::vector<std::string> screens;      // screens seen, in order
  std::vector<std::string> screenshots;  // files written
  // A level's frame times while it runs; folded into the summaries when it ends, so that a long run keeps a
  // few numbers per level rather than every frame.
  std::vector<double> simulationMs, renderMs;
  Percentiles simulation, rendering;
  size_t frames = 0;

  void Summarise();
  nlohmann::json ToJson() const;
};

}  // namespace autopilot
