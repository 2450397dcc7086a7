/*
 * Keeps one analytics state per runtime, which the static functions reach through CurrentService.
 * LogEvent builds an event, passes it to the sink if one is set, then stores it if recording is
 * on. Both steps are independent, so recording works without a sink.
 */
#include "engine/platform/Analytics.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/platform/AnalyticsFile.h"
#include "engine/platform/CurrentService.h"

namespace engine {

AnalyticsValue::AnalyticsValue(float v) {
  char buf[32];
  // Widening 0.1f directly would give about 0.1000000015; going through the text "0.1" gives the
  // double 0.1.
  double d = v;
  auto out = std::to_chars(buf, buf + sizeof buf, v);
  if (out.ec == std::errc()) std::from_chars(buf, out.ptr, d);  // both locale-free
  v_ = d;
}

Analytics::Analytics() : sink_(std::make_unique<AnalyticsFile>()) {
  Runtime* rt = Runtime::Current();
  recording_ = rt && rt->options().headless;
}

Analytics::~Analytics() = default;

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsField> fields) {
  if (name.empty()) {
    Debug::LogWarning("Analytics: an event without a name was dropped");
    return;
  }
  Analytics& a = CurrentService<Analytics>();
  AnalyticsEvent event{std::string(name), std::move(fields)};
  if (a.sink_) a.sink_->Send(event);
  // Moving must come last, as Send still reads the event.
  if (a.recording_) a.recorded_.push_back(std::move(event));
}

void Analytics::SetSink(std::unique_ptr<AnalyticsSink> sink) { CurrentService<Analytics>().sink_ = std::move(sink); }
AnalyticsSink* Analytics::sink() { return CurrentService<Analytics>().sink_.get(); }
bool Analytics::recording() { return CurrentService<Analytics>().recording_; }
void Analytics::SetRecording(bool on) { CurrentService<Analytics>().recording_ = on; }
const std::vector<AnalyticsEvent>& Analytics::recorded() { return CurrentService<Analytics>().recorded_; }
void Analytics::ClearRecorded() { CurrentService<Analytics>().recorded_.clear(); }

}  // namespace engine
