// Loads every content file the way the game will and reports the first error (CI runs it).
#pragma once
#include <string>
#include <vector>

namespace engine {

class ContentValidator {
 public:
  struct Result {
    bool ok = true;
    int filesChecked = 0;
    std::string error;  // the first error: file, JSON path, message
  };
  // Scenes are built detached (nothing wakes); prefabs, levels, resources, database and materials are object
  // templates; any other file must parse as JSON unless its room registered a strict check for the file or its
  // folder. Needs a current Runtime whose content folder is the one to check.
  static Result ValidateAll();
  static Result ValidateFile(const std::string& relativePath);

  // A room whose settings file has its own format checks it here: `check` throws ContentError on a problem.
  // Registered from static initialisers, like component types.
  using Checker = void (*)(const std::string& absoluteFile);
  static bool AddChecker(const std::string& relativePath, Checker check);
  // The same for every file under a folder ("animators/clips/"); `check` gets the asset name, the relative
  // path without ".json". The longest matching folder wins; a file's own checker comes first.
  using AssetChecker = void (*)(const std::string& asset);
  static bool AddFolderChecker(const std::string& folder, AssetChecker check);
};

}  // namespace engine
