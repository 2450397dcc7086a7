/*
 * Turns analytics events into JSON lines and appends them to a file. Send resolves the path and
 * opens the descriptor on first use, then keeps it open until destruction. Open and write failures
 * share one flag, so whichever comes first is the one logged.
 */
#include "engine/platform/AnalyticsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {
std::string UtcIso(long long millis) {
  std::time_t secs = static_cast<std::time_t>(millis / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[40];
  std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  // Puts the remainder in three digits: 1125 ms becomes second 1 and ".125Z".
  std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(millis % 1000));
  return buf;
}

long long NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

AnalyticsFile::AnalyticsFile(std::string path) : path_(std::move(path)) {}

AnalyticsFile::~AnalyticsFile() {
  if (fd_ >= 0) close(fd_);
}

std::string AnalyticsFile::ToJsonLine(const AnalyticsEvent& event, long long utcMillis) {
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  // Fields keep their order; a repeated name overwrites the earlier value in place.
  for (const AnalyticsField& f : event.fields)
    std::visit([&](const auto& v) { fields[f.name] = v; }, f.value.value());
  nlohmann::ordered_json line = {{"time", UtcIso(utcMillis)}, {"event", event.name}, {"fields", std::move(fields)}};
  // Texts that are not UTF-8 are repaired rather than refused: the event is still worth having.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsFile::Send(const AnalyticsEvent& event) {
  if (path_.empty()) path_ = (std::filesystem::path(Paths::persistentDataPath()) / kFileName).string();
  // A failed open leaves the descriptor negative, so each later event tries again, silently.
  if (fd_ < 0) {
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      if (!failed_) Debug::LogError("Analytics: cannot open " + path_ + ": " + std::strerror(errno));
      failed_ = true;
      return;
    }
  }
  const std::string line = ToJsonLine(event, NowMillis()) + "\n";
  ssize_t n;
  // Only an interrupted call that wrote nothing is repeated; a short write is reported, not
  // continued.
  do n = write(fd_, line.data(), line.size());
  while (n < 0 && errno == EINTR);
  if (n != static_cast<ssize_t>(line.size()) && !failed_) {
    Debug::LogError("Analytics: cannot write " + path_ + ": " + (n < 0 ? std::strerror(errno) : "short write"));
    failed_ = true;
  }
}

}  // namespace engine
