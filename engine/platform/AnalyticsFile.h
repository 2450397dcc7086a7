// The analytics sink that appends one JSON object per line to a file:
//   {"time":"2024-05-01T12:00:00.125Z","event":"LevelFinished","fields":{"win":true,"score":3}}
#pragma once
#include <string>

#include "engine/platform/Analytics.h"

namespace engine {

// API
//   AnalyticsFile(path = "")   "" means <Paths::persistentDataPath()>/analytics.jsonl, resolved at the first event
//   const std::string& path() const   the file (empty until resolved)
//   static std::string ToJsonLine(event, utcMillis)   the line written, without the line break
// Each line goes out in one append, so a killed process leaves at most a torn last line. A file that cannot
// be opened or written is logged as an error once and the events are dropped: analytics never stops a game.
class AnalyticsFile : public AnalyticsSink {
 public:
  explicit AnalyticsFile(std::string path = {});
  ~AnalyticsFile() override;
  AnalyticsFile(const AnalyticsFile&) = delete;
  AnalyticsFile& operator=(const AnalyticsFile&) = delete;

  void Send(const AnalyticsEvent& event) override;
  const std::string& path() const { return path_; }

  static std::string ToJsonLine(const AnalyticsEvent& event, long long utcMillis);
  static constexpr const char* kFileName = "analytics.jsonl";

 private:
  std::string path_;
  int fd_ = -1;
  bool failed_ = false;  // an error was logged; later failures stay quiet
};

}  // namespace engine
