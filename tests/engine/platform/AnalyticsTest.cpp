/*
 * Checks that analytics events end up both as JSON lines in the data folder and in an in-memory
 * list that tests can read. The tests that log events make a temporary folder, start a Runtime
 * whose data folder points there, call the static Analytics functions and then parse the file back
 * or look at the recorded events. The folder is declared before the Runtime, so it outlives it.
 * The last test calls the line formatter directly with a fixed time, which makes the whole line
 * comparable.
 */
#include "engine/platform/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsFile.h"
#include "tests/support/TempDir.h"

using engine::Analytics;
using engine::AnalyticsFile;
using engine::LogCapture;
using engine::Runtime;
using nlohmann::json;

namespace {

// Parses every line on its own. json::parse throws on incomplete text, so an event spread over two
// lines fails the test.
std::vector<json> Lines(const std::string& file) {
  std::vector<json> out;
  std::istringstream in(ReadFile(file));
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

engine::RuntimeOptions In(const TempDir& dir) {
  engine::RuntimeOptions o;
  o.dataDir = dir.path;
  return o;
}

TEST(Analytics, AppendsOneJsonLinePerEventInTheDataFolder) {
  TempDir dir;
  const std::string file = dir / "analytics.jsonl";
  {
    Runtime rt(In(dir));
    Analytics::LogEvent("LevelStarted", {{"level", "Level_007"}});
    // Covers bool, int, string, float and a 64-bit integer. 1 << 40 does not fit in 32 bits, so a
    // narrowing on the way to the file would show.
    Analytics::LogEvent("LevelFinished", {{"win", true}, {"score", 3}, {"level", std::string("Level_007")},
                                          {"ratio", 0.1f}, {"big", std::int64_t{1} << 40}});
    // The line break must be escaped and the byte 0xff, which UTF-8 does not allow, must be dealt
    // with, or the file would no longer hold one parsable line per event.
    Analytics::LogEvent("Quote\"and\nbreak", {{"text", "\xff not utf-8 \"q\""}});
  }
  {
    Runtime rt(In(dir));  // a later run appends
    Analytics::LogEvent("SessionStart");
  }
  auto lines = Lines(file);
  // Three events from the first runtime plus one from the second make 4 only if reopening keeps
  // the old lines.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "LevelStarted");
  EXPECT_EQ(lines[0]["fields"], json({{"level", "Level_007"}}));
  // 0.1f widened to double is about 0.1000000015, which is not equal to 0.1, so this holds only if
  // the float is written in its short decimal form.
  EXPECT_EQ(lines[1]["fields"], json({{"win", true}, {"score", 3}, {"level", "Level_007"}, {"ratio", 0.1},
                                      {"big", 1LL << 40}}));
  EXPECT_TRUE(lines[1]["fields"]["win"].is_boolean());
  // nlohmann's comparison treats 3 and 3.0 as equal, so the integer type needs a check of its own.
  EXPECT_TRUE(lines[1]["fields"]["score"].is_number_integer());
  EXPECT_EQ(lines[2]["event"], "Quote\"and\nbreak");
  EXPECT_NE(lines[2]["fields"]["text"].get<std::string>().find("not utf-8 \"q\""), std::string::npos);
  EXPECT_EQ(lines[3]["fields"], json::object());
  const std::string time = lines[0]["time"];
  ASSERT_EQ(time.size(), 24u) << time;  // 2024-05-01T12:00:00.125Z
  EXPECT_EQ(time[10], 'T');
  EXPECT_EQ(time.back(), 'Z');
}

TEST(Analytics, RecordsForTestsAndDropsNamelessEvents) {
  TempDir dir;
  Runtime rt(In(dir));
  LogCapture log;
  Analytics::LogEvent("");
  EXPECT_TRUE(log.Contains("Analytics: an event without a name was dropped"));
  Analytics::LogEvent("LevelFinished", {{"win", false}, {"score", 0}});
  // The nameless event is missing from the list as well as from the file.
  ASSERT_EQ(Analytics::recorded().size(), 1u);
  const engine::AnalyticsEvent& e = Analytics::recorded()[0];
  EXPECT_EQ(e.name, "LevelFinished");
  ASSERT_NE(e.Find("win"), nullptr);
  EXPECT_EQ(*e.Find("win"), engine::AnalyticsValue(false));
  EXPECT_EQ(*e.Find("score"), engine::AnalyticsValue(0));
  EXPECT_EQ(e.Find("level"), nullptr);
  Analytics::SetSink(nullptr);  // the null sink: recorded, written nowhere
  Analytics::LogEvent("Quiet");
  EXPECT_EQ(Analytics::recorded().size(), 2u);
  EXPECT_EQ(Lines(dir / "analytics.jsonl").size(), 1u);
}

TEST(Analytics, UnwritableFileIsLoggedOnceAndNeverStopsTheGame) {
  TempDir dir;
  std::filesystem::create_directory(dir / "analytics.jsonl");  // a folder where the file should be
  Runtime rt(In(dir));
  LogCapture log;
  Analytics::LogEvent("A");
  Analytics::LogEvent("B");
  // Two events fail to reach the file, yet only the first failure is logged. Both are still
  // recorded.
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.ContainsPrefix("Analytics: cannot open " + dir / "analytics.jsonl"));
  EXPECT_EQ(Analytics::recorded().size(), 2u);
}

TEST(AnalyticsFile, LineFormat) {
  engine::AnalyticsEvent e{"LevelFinished", {{"win", true}, {"level", "L"}}};
  // The time is in milliseconds since the Unix epoch: 1714564800 seconds give 2024-05-01 12:00:00
  // UTC and the remaining 125 become the fraction. Fields keep the order they were given in, "win"
  // before "level".
  EXPECT_EQ(AnalyticsFile::ToJsonLine(e, 1714564800125LL),
            R"({"time":"2024-05-01T12:00:00.125Z","event":"LevelFinished","fields":{"win":true,"level":"L"}})");
}

}  // namespace
