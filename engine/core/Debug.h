// The log: Debug::Log / LogWarning / LogError into the current runtime's sink, which tests capture.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error };

// "[error] ", "[warning] " or nothing: how a line of each type is marked in stderr and the log file.
const char* LogPrefix(LogType type);

struct LogEntry {
  LogType type = LogType::Log;
  std::string text;
};

// Receives every log line. Listeners are called in subscription order; with none, lines go to stderr.
class LogSink {
 public:
  using Listener = std::function<void(const LogEntry&)>;
  int AddListener(Listener l);
  void RemoveListener(int id);
  void Write(LogType type, std::string_view text);
  bool echoToStderr = true;
  // Lines below this type are not echoed (listeners still get every line).
  LogType stderrFrom = LogType::Log;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

struct Debug {
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);

  // The sink the facade writes to: the current runtime's, or a process-wide fallback.
  static LogSink& sink();
  static void SetSink(LogSink* sink);  // nullptr restores the fallback

  // A C++ type as written ("StickmanEnemy", "engine::Camera"), for messages.
  static std::string TypeName(const std::type_info& type);
};

// Records every line written while it lives (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(std::string_view text) const;         // any line equal to text
  bool ContainsPrefix(std::string_view prefix) const;  // any line starting with prefix
  int Count(std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  LogSink* sink_;
  int id_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
