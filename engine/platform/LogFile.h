// The log file: every line of a log sink appended to one file, flushed line by line so that a crash keeps it.
#pragma once
#include <cstdio>
#include <string>

namespace engine {

class LogSink;

// API
//   LogFile(sink, path)   truncate `path` and write every later line of `sink` to it; a file that cannot be
//                         opened is reported on the sink as a warning and nothing is written
//   bool isOpen()         whether lines reach the file
//   const std::string& path()
// The listener is removed when the LogFile goes, so it must not outlive the sink.
class LogFile {
 public:
  LogFile(LogSink& sink, std::string path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

 private:
  LogSink& sink_;
  std::string path_;
  std::FILE* file_ = nullptr;
  int listener_ = 0;
};

}  // namespace engine
