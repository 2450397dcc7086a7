/*
 * Copies each entry of a log sink into a file through a listener that captures `this`; the
 * destructor removes that listener before closing the file, so no callback writes to a closed
 * handle.
 */
#include "engine/platform/LogFile.h"

#include "engine/core/Debug.h"

namespace engine {

LogFile::LogFile(LogSink& sink, std::string path) : sink_(sink), path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), "w");
  if (!file_) {
    sink_.Write(LogType::Warning, "Log: cannot write the log file \"" + path_ + "\"");
    return;
  }
  listener_ = sink_.AddListener([this](const LogEntry& e) {
    std::fprintf(file_, "%s%s\n", LogPrefix(e.type), e.text.c_str());
    std::fflush(file_);
  });
}

LogFile::~LogFile() {
  if (listener_) sink_.RemoveListener(listener_);
  if (file_) std::fclose(file_);
}

}  // namespace engine
