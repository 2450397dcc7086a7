/*
 * Checks content files by reading them and collecting the error thrown. ValidateFile parses the
 * file first, then makes at most one further check: the file's own checker, else the one of its
 * folder, else a trial build as scene or object template, chosen by the path's beginning.
 * ValidateAll goes through the files and stops at the first failure.
 */
#include "engine/content/ContentValidator.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Created on first use, so checkers can register from static initialisers in whatever order those
// run.
std::map<std::string, ContentValidator::Checker>& Checkers() {
  static std::map<std::string, ContentValidator::Checker> checkers;
  return checkers;
}

std::map<std::string, ContentValidator::AssetChecker>& FolderCheckers() {
  static std::map<std::string, ContentValidator::AssetChecker> checkers;
  return checkers;
}

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// With "animators/" and "animators/clips/" registered, "animators/clips/run.json" gets the second.
// Null when no folder matches.
ContentValidator::AssetChecker FolderCheckerFor(const std::string& rel) {
  ContentValidator::AssetChecker best = nullptr;
  size_t bestLength = 0;
  for (auto& [folder, check] : FolderCheckers())
    if (folder.size() > bestLength && StartsWith(rel, folder)) {
      best = check;
      bestLength = folder.size();
    }
  return best;
}
}  // namespace

// The result lets a static variable's initialiser make the call. A second checker for the same
// path replaces the first.
bool ContentValidator::AddChecker(const std::string& relativePath, Checker check) {
  Checkers()[relativePath] = check;
  return true;
}

bool ContentValidator::AddFolderChecker(const std::string& folder, AssetChecker check) {
  FolderCheckers()[folder] = check;
  return true;
}

ContentValidator::Result ContentValidator::ValidateFile(const std::string& rel) {
  Result r;
  r.filesChecked = 1;
  const std::string file = Resources::ContentRoot() + "/" + rel;
  try {
    nlohmann::json j = ContentLoader::ParseFile(file);
    // Counts on the path ending in ".json": "scenes/a.json" becomes "scenes/a".
    const std::string asset = rel.substr(0, rel.size() - 5);  // without ".json"
    if (auto it = Checkers().find(rel); it != Checkers().end()) {
      it->second(file);
    } else if (AssetChecker check = FolderCheckerFor(rel)) {
      check(asset);
    } else if (StartsWith(rel, "scenes/")) {
      ReadContext ctx(rel);
      ContentLoader::ValidateScene(j, ctx);
    } else if (StartsWith(rel, "prefabs/") || StartsWith(rel, "levels/") || StartsWith(rel, "resources/") ||
               StartsWith(rel, "database/") || StartsWith(rel, "materials/")) {
      // Object templates; a fresh read, so that the error is thrown here, not only logged.
      ReadContext ctx(rel);
      ContentLoader::ReadPrefab(j, ctx);
    }
  } catch (const ContentError& e) {
    r.ok = false;
    r.error = e.what();
  }
  return r;
}

ContentValidator::Result ContentValidator::ValidateAll() {
  Result all;
  for (const std::string& rel : Resources::AllContentFiles()) {
    Result one = ValidateFile(rel);
    // Counted before the test, so the total includes the file that failed.
    all.filesChecked += one.filesChecked;
    if (!one.ok) {
      all.ok = false;
      all.error = one.error;
      return all;
    }
  }
  return all;
}

}  // namespace engine
