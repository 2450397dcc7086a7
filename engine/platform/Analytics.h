// Game analytics: named events with fields, written as JSON lines to a file in the data folder and recorded
// for tests.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"
#include "engine/platform/AnalyticsEvent.h"

namespace engine {

// Where events go: the JSON-lines file by default; a publisher's SDK could be another.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Send(const AnalyticsEvent& event) = 0;
};

// API (static, on the current runtime)
//   void LogEvent(name, {{"field", value}, ...})   recorded (if recording) and sent to the sink (if any);
//                                                 an event without a name is dropped with a warning
//   void SetSink(unique_ptr)          nullptr: events go nowhere (the null sink)
//   AnalyticsSink* sink()             default: AnalyticsFile on <data folder>/analytics.jsonl
//   bool recording() / SetRecording(bool)   on by default in a headless runtime
//   const std::vector<AnalyticsEvent>& recorded()   oldest first
//   void ClearRecorded()
class Analytics : public Service {
 public:
  int priority() const override { return 0; }  // no frame hooks
  static void LogEvent(std::string_view name, std::vector<AnalyticsField> fields = {});
  static void SetSink(std::unique_ptr<AnalyticsSink> sink);
  static AnalyticsSink* sink();
  static bool recording();
  static void SetRecording(bool on);
  static const std::vector<AnalyticsEvent>& recorded();
  static void ClearRecorded();

  Analytics();
  ~Analytics() override;
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

 private:
  bool recording_ = false;
  std::vector<AnalyticsEvent> recorded_;
  std::unique_ptr<AnalyticsSink> sink_;
};

}  // namespace engine
