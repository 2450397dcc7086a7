// Hands a checked file path or web link to the desktop (a browser, an image viewer, a share dialog).
#pragma once
#include <string>

namespace engine {

// Share validates every target before it gets here: an absolute path of an existing file, or an http(s) URL.
class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  virtual bool Open(const std::string& target) = 0;  // false when the opener could not be started
};

}  // namespace engine
