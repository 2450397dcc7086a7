// Old replays go when a run starts: the newest files are kept until they hold the levels to keep, the rest of
// the folder's replays are removed, and files that are not replays stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ReplayRecorder.h"
#include "tests/support/TempDir.h"

namespace {

void Replay(const TempDir& dir, const std::string& name, int levelEnds) {
  std::ofstream out(dir / name);
  out << "{\"inkbrawlReplay\":1}\n";
  for (int i = 0; i < levelEnds; ++i) out << "{\"f\":" << i + 1 << ",\"mark\":{\"event\":\"end\"}}\n";
}

TEST(ReplayPrune, KeepsTheNewestFilesUntilTheyHoldTheLevelsToKeep) {
  TempDir dir;
  Replay(dir, "run-20261201-100000.jsonl", 5);  // oldest
  Replay(dir, "run-20261202-100000.jsonl", 8);
  Replay(dir, "run-20261203-100000.jsonl", 7);
  Replay(dir, "run-20261204-100000.jsonl", 10);  // newest
  std::ofstream(dir / "notes.txt") << "mine";
  ReplayRecorder::Prune(dir.path, 20, "");
  namespace fs = std::filesystem;
  // 10 + 7 = 17 < 20: the third newest is kept too (the kept files hold at least the last 20 levels).
  EXPECT_TRUE(fs::exists(dir / "run-20261204-100000.jsonl"));
  EXPECT_TRUE(fs::exists(dir / "run-20261203-100000.jsonl"));
  EXPECT_TRUE(fs::exists(dir / "run-20261202-100000.jsonl"));
  EXPECT_FALSE(fs::exists(dir / "run-20261201-100000.jsonl"));
  EXPECT_TRUE(fs::exists(dir / "notes.txt"));
}

}  // namespace
