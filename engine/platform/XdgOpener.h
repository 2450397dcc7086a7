// The desktop opener of Linux: runs xdg-open with the target as its one argument, never through a shell.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/platform/DesktopOpener.h"

namespace engine {

// API
//   XdgOpener(program = "xdg-open")   a name is looked up in PATH, a path is used as it is
//   bool Open(target)                 starts `program target` without waiting; false (logged) when it cannot
// Finished children are reaped at the next Open and at destruction; a child still running then is left to
// finish on its own.
class XdgOpener : public DesktopOpener {
 public:
  explicit XdgOpener(std::string program = "xdg-open");
  ~XdgOpener() override;
  XdgOpener(const XdgOpener&) = delete;
  XdgOpener& operator=(const XdgOpener&) = delete;

  bool Open(const std::string& target) override;

 private:
  void Reap();
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace engine
