/*
 * Works out two folders as strings and creates them when they are asked for. The data folder is
 * chosen anew on each call, from the override, the runtime's option or the environment, while the
 * cache folder is picked once and then kept. Both rest on state in the current Paths service,
 * whose destructor deletes the cache folder only if mkdtemp made it.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/platform/CurrentService.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string HomeDir() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

// Made absolute once, so that a later change of working folder moves nothing.
std::string Absolute(const std::string& dir) {
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec).lexically_normal();
  if (ec) abs = dir;
  // A trailing slash survives lexically_normal as an empty filename, so "/a/b/" is cut to its
  // parent "/a/b"; the root "/" stays whole.
  if (!abs.has_filename() && abs.has_parent_path() && abs != abs.root_path()) abs = abs.parent_path();  // "a/b/"
  return abs.string();
}
}  // namespace

std::string Paths::DefaultDataDir() {
  // Relative values of XDG variables are to be ignored.
  std::string xdg = Env("XDG_DATA_HOME");
  fs::path base = !xdg.empty() && xdg[0] == '/' ? fs::path(xdg) : fs::path(HomeDir()) / ".local" / "share";
  return (base / "inkbrawl").string();
}

std::string Paths::persistentDataPath() {
  Paths& p = CurrentService<Paths>();
  std::string dir = p.dataDir_;
  if (dir.empty()) {
    Runtime* rt = Runtime::Current();
    dir = rt && !rt->options().dataDir.empty() ? Absolute(rt->options().dataDir) : DefaultDataDir();
  }
  // Compares with the last folder tried, so a new override or option gets its folder made, while a
  // failed one is not tried again until the path changes.
  if (p.madeData_ != dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Debug::LogError("Paths: cannot create the data folder " + dir + ": " + ec.message());
    p.madeData_ = dir;  // logged once per folder
  }
  return dir;
}

std::string Paths::temporaryCachePath() {
  Paths& p = CurrentService<Paths>();
  if (p.cacheDir_.empty()) {
    std::string tmp = Env("TMPDIR");
    if (tmp.empty() || tmp[0] != '/') tmp = "/tmp";
    std::string templ = (fs::path(tmp) / "inkbrawl-XXXXXX").string();
    // mkdtemp replaces the X's inside templ itself, so templ holds the real folder name
    // afterwards.
    if (mkdtemp(templ.data())) {
      p.cacheDir_ = templ;
      p.ownsCache_ = true;
    } else {
      Debug::LogError("Paths: cannot create a cache folder under " + tmp);
      p.cacheDir_ = tmp;  // shared, so never removed
    }
  }
  return p.cacheDir_;
}

void Paths::SetDataDir(const std::string& dir) {
  Paths& p = CurrentService<Paths>();
  if (dir.empty()) {
    p.dataDir_.clear();
    return;
  }
  p.dataDir_ = Absolute(dir);
}

Paths::~Paths() {
  if (!ownsCache_) return;
  std::error_code ec;
  fs::remove_all(cacheDir_, ec);
}

}  // namespace engine
