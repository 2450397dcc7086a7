/*
 * Checks that a LogFile attached to a LogSink writes the sink's lines to disk while stderr follows
 * its own threshold, and that a path that cannot be opened costs only a warning. The LogFile takes
 * lines from the sink for as long as it lives, so the sink is declared first and outlives it.
 */
#include "engine/platform/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The process id keeps test runs at the same time from sharing a file.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()))).string();
}

}  // namespace

// The file gets every line with its mark; stderr only what reaches the threshold.
TEST(LogFile, KeepsEveryLineWhileStderrShowsOnlyWarningsAndErrors) {
  const std::string path = TempPath("inkbrawl_log_");
  engine::LogSink sink;
  sink.echoToStderr = true;
  sink.stderrFrom = engine::LogType::Warning;
  {
    // The temporary stream closes at the end of this statement, before LogFile opens the path. The
    // line is absent from the text expected below, so opening starts the file afresh.
    std::ofstream(path) << "a line of the last run\n";
    engine::LogFile file(sink, path);
    ASSERT_TRUE(file.isOpen());
    testing::internal::CaptureStderr();
    sink.Write(engine::LogType::Log, "Pre-spawning wave 1");
    sink.Write(engine::LogType::Warning, "EnemyController: no wave display");
    sink.Write(engine::LogType::Error, "broken");
    const std::string err = testing::internal::GetCapturedStderr();
    // The plain line is below the Warning threshold and therefore missing here, though the file
    // has it.
    EXPECT_EQ(err, "[warning] EnemyController: no wave display\n[error] broken\n");
    // Flushed as it goes: readable before the file is closed.
    EXPECT_EQ(ReadAll(path), "Pre-spawning wave 1\n[warning] EnemyController: no wave display\n[error] broken\n");
  }
  sink.echoToStderr = false;
  // The LogFile is gone by now, so the sink must have let go of it: this write may neither reach
  // the file nor use the dead object.
  sink.Write(engine::LogType::Log, "after the file went");
  EXPECT_EQ(ReadAll(path).find("after the file went"), std::string::npos);
  std::filesystem::remove(path);
}

TEST(LogFile, AFolderThatCannotBeWrittenIsAWarningNotACrash) {
  engine::LogSink sink;
  sink.echoToStderr = false;
  std::vector<engine::LogEntry> seen;
  // Added before the LogFile is made, because the warning comes from its constructor.
  sink.AddListener([&](const engine::LogEntry& e) { seen.push_back(e); });
  engine::LogFile file(sink, "/nonexistent-folder/inkbrawl.log");
  EXPECT_FALSE(file.isOpen());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, engine::LogType::Warning);
  sink.Write(engine::LogType::Log, "still logging");
  EXPECT_EQ(seen.size(), 2u);
}
