/*
 * Checks a request to open a link or share a file, then passes it to the current Share service.
 * The static functions do the checking and reach the instance through CurrentService; Hand gives
 * the target to the opener and keeps the record. A refused request returns before Hand, so it is
 * neither opened nor recorded.
 */
#include "engine/platform/Share.h"

#include <cctype>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/platform/CurrentService.h"
#include "engine/platform/XdgOpener.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

Share::Share() {
  Runtime* rt = Runtime::Current();
  // With no runtime at all there is no opener either, but recording stays off.
  const bool headless = !rt || rt->options().headless;
  recording_ = rt && rt->options().headless;
  if (!headless) opener_ = std::make_unique<XdgOpener>();
}

Share::~Share() = default;

bool Share::IsWebUrl(std::string_view url) {
  if (url.size() > 4096) return false;
  std::size_t rest;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
  return true;
}

bool Share::OpenUrl(std::string_view url) {
  if (!IsWebUrl(url)) {
    Debug::LogWarning("Share: refused to open \"" + std::string(url.substr(0, 200)) + "\": not an http(s) link");
    return false;
  }
  return CurrentService<Share>().Hand({ShareRecord::Kind::Url, std::string(url), {}, {}, {}});
}

bool Share::ShareFile(const std::string& path, std::string_view mimeType, std::string_view subject,
                      std::string_view title) {
  std::error_code ec;
  // canonical follows links and gives an absolute path, so the opener does not depend on the
  // working folder; a missing file sets ec.
  fs::path file = path.empty() ? fs::path() : fs::canonical(path, ec);
  if (path.empty() || ec || !fs::is_regular_file(file, ec)) {
    Debug::LogWarning("Share: refused to share \"" + path + "\": not an existing file");
    return false;
  }
  return CurrentService<Share>().Hand(
      {ShareRecord::Kind::File, file.string(), std::string(mimeType), std::string(subject), std::string(title)});
}

bool Share::Hand(ShareRecord record) {
  // The opener reads the target before the record is moved away. A request the opener turned down
  // is recorded too.
  bool ok = !opener_ || opener_->Open(record.target);
  if (recording_) recorded_.push_back(std::move(record));
  return ok;
}

void Share::SetOpener(std::unique_ptr<DesktopOpener> opener) { CurrentService<Share>().opener_ = std::move(opener); }
DesktopOpener* Share::opener() { return CurrentService<Share>().opener_.get(); }
bool Share::recording() { return CurrentService<Share>().recording_; }
void Share::SetRecording(bool on) { CurrentService<Share>().recording_ = on; }
const std::vector<ShareRecord>& Share::recorded() { return CurrentService<Share>().recorded_; }
void Share::ClearRecorded() { CurrentService<Share>().recorded_.clear(); }

}  // namespace engine
