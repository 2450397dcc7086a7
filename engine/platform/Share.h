// Sharing a file and opening a web link through the desktop's opener; recorded for tests.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"
#include "engine/platform/DesktopOpener.h"

namespace engine {

struct ShareRecord {
  enum class Kind { File, Url };
  Kind kind = Kind::File;
  std::string target;    // the absolute file path, or the URL
  std::string mimeType;  // files only, like subject and title (which a desktop opener cannot show)
  std::string subject;
  std::string title;
};

// API (static, on the current runtime)
//   bool ShareFile(path, mimeType, subject = "", title = "")   an existing regular file only
//   bool OpenUrl(url)                  http:// and https:// links only, printable ASCII, at most 4096 bytes
//     Both refuse anything else with a warning and return false; an accepted request is recorded (if
//     recording) and handed to the opener; true when the opener took it (or there is none).
//   void SetOpener(unique_ptr)         nullptr: nothing is opened (the null opener)
//   DesktopOpener* opener()            default: none in a headless runtime, XdgOpener otherwise
//   bool recording() / SetRecording(bool)   on by default in a headless runtime
//   const std::vector<ShareRecord>& recorded()   oldest first
//   void ClearRecorded()
//   bool IsWebUrl(url)                 the check OpenUrl applies
class Share : public Service {
 public:
  int priority() const override { return 0; }  // no frame hooks
  static bool ShareFile(const std::string& path, std::string_view mimeType, std::string_view subject = {},
                        std::string_view title = {});
  static bool OpenUrl(std::string_view url);
  static void SetOpener(std::unique_ptr<DesktopOpener> opener);
  static DesktopOpener* opener();
  static bool recording();
  static void SetRecording(bool on);
  static const std::vector<ShareRecord>& recorded();
  static void ClearRecorded();
  static bool IsWebUrl(std::string_view url);

  Share();
  ~Share() override;
  Share(const Share&) = delete;
  Share& operator=(const Share&) = delete;

 private:
  bool Hand(ShareRecord record);
  bool recording_ = false;
  std::vector<ShareRecord> recorded_;
  std::unique_ptr<DesktopOpener> opener_;
};

}  // namespace engine
