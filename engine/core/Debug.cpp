/*
 * Passes log lines to the current sink, which echoes them to stderr and then hands them to its
 * listeners. LogCapture is one such listener, storing lines for later queries. Without a sink set,
 * a process-wide fallback takes the lines, so logging works before and after a runtime sets its
 * own.
 */
#include "engine/core/Debug.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {
LogSink& FallbackSink() {
  static LogSink sink;
  return sink;
}
LogSink* gCurrent = nullptr;
}  // namespace

const char* LogPrefix(LogType t) { return t == LogType::Error ? "[error] " : t == LogType::Warning ? "[warning] " : ""; }

int LogSink::AddListener(Listener l) {
  listeners_.emplace_back(nextId_, std::move(l));
  // Ids are not reused, so removing one a second time finds nothing.
  return nextId_++;
}

void LogSink::RemoveListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& p) { return p.first == id; }),
                   listeners_.end());
}

void LogSink::Write(LogType type, std::string_view text) {
  LogEntry e{type, std::string(text)};
  // Relies on the enum order Log, Warning, Error: with stderrFrom at Warning, a Log line is
  // skipped here but still reaches the listeners.
  if (echoToStderr && type >= stderrFrom) std::fprintf(stderr, "%s%s\n", LogPrefix(type), e.text.c_str());
  auto copy = listeners_;  // a listener may unsubscribe while we call it
  // A listener removed by an earlier one still gets this line; one added now starts with the next.
  for (auto& [id, l] : copy) l(e);
}

LogSink& Debug::sink() { return gCurrent ? *gCurrent : FallbackSink(); }
void Debug::SetSink(LogSink* s) { gCurrent = s; }
void Debug::Log(std::string_view t) { sink().Write(LogType::Log, t); }
void Debug::LogWarning(std::string_view t) { sink().Write(LogType::Warning, t); }
void Debug::LogError(std::string_view t) { sink().Write(LogType::Error, t); }

// Keeps the sink that is current now, so a later SetSink does not redirect the capture. That sink
// must outlive it, as the destructor unsubscribes there.
LogCapture::LogCapture() : sink_(&Debug::sink()) {
  id_ = sink_->AddListener([this](const LogEntry& e) { entries_.push_back(e); });
}
LogCapture::~LogCapture() { sink_->RemoveListener(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.text == text; }));
}
bool LogCapture::ContainsPrefix(std::string_view p) const {
  // Searching backwards from position 0 can match only at the start; an empty prefix matches each
  // line.
  return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) { return e.text.rfind(p, 0) == 0; });
}

std::string Debug::TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler returns memory from malloc, hence free as the deleter. If it fails, the raw name
  // is used.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace engine
