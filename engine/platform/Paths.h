// Where the game keeps its files: the persistent data folder and a temporary cache folder.
#pragma once
#include <string>

#include "engine/core/Service.h"

namespace engine {

// API (static, on the current runtime)
//   std::string persistentDataPath()   SetDataDir's folder, else the runtime's options().dataDir (--data-dir),
//                                      else $XDG_DATA_HOME/inkbrawl, else ~/.local/share/inkbrawl
//   std::string temporaryCachePath()   a folder of this run under $TMPDIR (or /tmp); removed with the runtime
//   void        SetDataDir(dir)        override the data folder ("" goes back to the default)
// Both folders are created on first use; a folder that cannot be created is logged once as an error and its
// path is still returned, so writers fail on their own terms rather than crash.
class Paths : public Service {
 public:
  int priority() const override { return 0; }  // no frame hooks
  static std::string persistentDataPath();
  static std::string temporaryCachePath();
  static void SetDataDir(const std::string& dir);

  static std::string DefaultDataDir();  // the data folder without an override (nothing is created)

  Paths() = default;
  ~Paths() override;
  Paths(const Paths&) = delete;
  Paths& operator=(const Paths&) = delete;

 private:
  std::string dataDir_;   // override; empty for the default
  std::string madeData_;  // the data folder last created, so it is made once
  std::string cacheDir_;  // made on first use
  bool ownsCache_ = false;
};

}  // namespace engine
