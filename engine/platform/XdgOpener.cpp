/*
 * Starts a program with the target as its one argument and does not wait for it. Open first
 * collects finished children, then resolves the program's path, spawns it with empty standard
 * input, and keeps its pid for a later Reap. True means the spawn succeeded, not that the target
 * was shown.
 */
#include "engine/platform/XdgOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/core/Debug.h"

extern char** environ;

namespace engine {

namespace {
// The program's full path, searched in PATH here rather than by the spawn, so that what runs is decided once.
std::string Resolve(const std::string& program) {
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : "";
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    // For "/usr/bin:bin:/bin" the loop tries /usr/bin, skips "bin", then tries /bin; without a
    // further colon dirs becomes empty and the loop ends.
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    if (dir.empty() || dir[0] != '/') continue;  // relative PATH entries would depend on the working folder
    std::string candidate = std::string(dir) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}
}  // namespace

XdgOpener::XdgOpener(std::string program) : program_(std::move(program)) {}

XdgOpener::~XdgOpener() { Reap(); }

void XdgOpener::Reap() {
  // With WNOHANG, waitpid gives 0 while the child runs, so it is kept; a pid (ended) or -1 (no
  // such child) drops it. Uncollected children would stay as zombies.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool XdgOpener::Open(const std::string& target) {
  Reap();
  const std::string exe = Resolve(program_);
  if (exe.empty()) {
    Debug::LogError("Share: cannot find " + program_ + " to open " + target);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // argv needs writable strings, hence the copies, which must live until the spawn returns. No
  // shell reads them here, so spaces and quotes need no escaping.
  std::string arg0 = program_, arg1 = target;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so the message is made from rc and not errno.
  if (rc != 0) {
    Debug::LogError("Share: cannot start " + exe + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

}  // namespace engine
