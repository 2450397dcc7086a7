/*
 * Writes a run's input to a file from which it can be played back. The constructor prunes old
 * files, puts version, screen and preferences into the header and hooks the writer into the
 * runtime's input; AfterStep adds the level marks, and the destructor unhooks the writer. When the
 * folder cannot be made, writer_ stays null and the other methods do nothing. PrefsSnapshot and
 * RestorePrefs are the two halves of one format and have to change together.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Version.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

namespace fs = std::filesystem;

namespace {

// A sortable, unique name: the start time, then a number if a file of that second exists already.
std::string NewFileName(const std::string& folder) {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  // The first try has no number, then come "-1", "-2" and so on. When the check itself fails,
  // exists returns false and the name is taken, so the loop ends.
  for (int n = 0;; ++n) {
    std::string name = folder + "/run-" + stamp + (n ? "-" + std::to_string(n) : "") + ".jsonl";
    std::error_code ec;
    if (!fs::exists(name, ec)) return name;
  }
}

// A plain text search instead of parsing: it finds only marks written without a space after the
// colon. A file that cannot be opened counts as 0.
int LevelEnds(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  int n = 0;
  while (std::getline(in, line))
    if (line.find("\"event\":\"end\"") != std::string::npos) ++n;
  return n;
}

}  // namespace

ReplayRecorder::ReplayRecorder(engine::Runtime& rt, nlohmann::json header) : rt_(rt) {
  const std::string folder = engine::Paths::persistentDataPath() + "/" + kFolderName;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    engine::Debug::LogWarning("replays: cannot make " + folder + " (" + ec.message() + "): this run is not recorded");
    return;
  }
  // Runs before the new file is made, so there is none to spare and `keep` is empty.
  Prune(folder, kReplayLevelsKept, "");
  header["app"] = engine::kApplicationVersion;
  header["screen"] = {engine::Screen::width(), engine::Screen::height()};
  // Taken once, here: preferences changed after the recorder is made do not reach the header.
  header["prefs"] = PrefsSnapshot();
  writer_ = std::make_unique<engine::ReplayWriter>(NewFileName(folder), std::move(header));
  rt_.input().SetTap(writer_.get());
}

ReplayRecorder::~ReplayRecorder() {
  // writer_ is destroyed right after this body, and the input must not keep a pointer to it.
  if (writer_) rt_.input().SetTap(nullptr);
}

void ReplayRecorder::AfterStep() {
  if (!writer_) return;
  const auto frame = engine::Time::frameCount();
  switch (watch_.Poll()) {
    case LevelWatch::Event::Started: writer_->Mark(frame, watch_.StartMark()); break;
    case LevelWatch::Event::Ended: writer_->Mark(frame, watch_.EndMark()); break;
    case LevelWatch::Event::None: break;
  }
  if (writer_->failed() && !warned_) {
    warned_ = true;
    engine::Debug::LogWarning("replays: cannot write " + writer_->path() + ": the rest of this run is not recorded");
  }
}

void ReplayRecorder::Prune(const std::string& folder, int levels, const std::string& keep) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".jsonl" && it->path() != fs::path(keep)) files.push_back(it->path());
  std::sort(files.begin(), files.end(), std::greater<>());  // newest first: names start with the time
  int held = 0;
  for (const auto& f : files) {
    // Whole files go or stay. With a limit of 20 and files of 12, 9 and 3 ends from the newest on,
    // the first two are kept (12, then 21) and the third is removed.
    if (held >= levels) fs::remove(f, ec);
    else held += LevelEnds(f);
  }
}

nlohmann::json ReplayRecorder::PrefsSnapshot() {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : engine::Prefs::store().Entries()) {
    switch (e.type) {
      case engine::PrefsEntry::Type::Int: out.push_back({e.key, "i", e.intValue}); break;
      case engine::PrefsEntry::Type::Float: out.push_back({e.key, "f", e.floatValue}); break;
      case engine::PrefsEntry::Type::Text: out.push_back({e.key, "s", e.text}); break;
    }
  }
  return out;
}

bool ReplayRecorder::RestorePrefs(const nlohmann::json& snapshot) {
  if (!snapshot.is_array()) return false;
  // From here on the old preferences are gone, also when an entry below turns out to be damaged
  // and the result is false.
  engine::Prefs::DeleteAll();
  for (const auto& e : snapshot) {
    if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string()) return false;
    const std::string key = e[0], type = e[1];
    // The number is read as long long first, so one too big for an int is refused instead of being
    // cut down.
    if (type == "i" && e[2].is_number_integer() && e[2].get<long long>() >= INT32_MIN && e[2].get<long long>() <= INT32_MAX)
      engine::Prefs::SetInt(key, static_cast<int>(e[2].get<long long>()));
    else if (type == "f" && e[2].is_number()) engine::Prefs::SetFloat(key, e[2].get<float>());
    else if (type == "s" && e[2].is_string()) engine::Prefs::SetString(key, e[2].get<std::string>());
    else return false;
  }
  return true;
}
