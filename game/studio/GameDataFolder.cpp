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

std::string ProgramDataFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    const fs::path db = dir / "data" / kShippedDbRelative;
    if (fs::is_regular_file(db, ec)) {
      if (IsCurrent(db)) return (dir / "data").string();
      engine::Debug::LogWarning("The shipped database " + db.string() + " is not this version's; it is ignored");
      return {};
    }
    if (dir == dir.root_path()) break;
  }
  return {};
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
