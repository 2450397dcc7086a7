#include "game/studio/GameDataFolder.h"

#include <filesystem>

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "game/studio/AppVersion.h"
#include "game/studio/DatabaseBuilder.h"

namespace fs = std::filesystem;

namespace ZelvoGames {

namespace {

struct GameDataFolderState {
  std::string path;
};

// A shipped database left by an older build would make every start look like an update.
bool IsCurrent(const fs::path& db) {
  const std::optional<double> stored = DatabaseBuilder::StoredVersion(db.string());
  return stored && static_cast<float>(*stored) == VersionNumber(engine::Application::version());
}

// The data folder whose shipped database is there: "" when it is absent, or when it is another version's
// (`stale` then says so, and the search stops).
std::string DataFolderAt(const fs::path& data, bool& stale) {
  std::error_code ec;
  const fs::path db = data / kShippedDbRelative;
  if (!fs::is_regular_file(db, ec)) return {};
  if (IsCurrent(db)) return data.string();
  engine::Debug::LogWarning("The shipped database " + db.string() + " is not this version's; it is ignored");
  stale = true;
  return {};
}

// Beside the program or above it (the build writes build/data), then an installed tree around it
// (<prefix>/bin/inkbrawl with <prefix>/share/inkbrawl/data), then the prefix the build was made for.
std::string ProgramDataFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  bool stale = false;
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      for (const fs::path& data : {dir / "data", dir / "share" / "inkbrawl" / "data"}) {
        if (std::string found = DataFolderAt(data, stale); !found.empty()) return found;
        if (stale) return {};
      }
      if (dir == dir.root_path()) break;
    }
  }
#ifdef INKBRAWL_INSTALL_DATA_DIR
  return DataFolderAt(fs::path(INKBRAWL_INSTALL_DATA_DIR) / "data", stale);
#else
  return {};
#endif
}

std::string BuildIntoCache() {
  const std::string folder = engine::Paths::temporaryCachePath() + "/data";
  const std::string source = engine::Resources::ContentRoot() + "/database";
  std::string error;
  if (!DatabaseBuilder::Build(source, folder + "/" + kShippedDbRelative, engine::Application::version(), error)) {
    engine::Debug::LogError("Cannot build the shipped database from " + source + ": " + error);
  }
  return folder;
}

}  // namespace

std::string GameDataFolder() {
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) {
    const std::string found = ProgramDataFolder();
    return found.empty() ? BuildIntoCache() : found;
  }
  auto& state = rt->Statics<GameDataFolderState>();
  if (state.path.empty()) {
    state.path = ProgramDataFolder();
    if (state.path.empty()) state.path = BuildIntoCache();
  }
  return state.path;
}

}  // namespace ZelvoGames
