/*
 * Finds the content folder, loads prefab templates from it and registers its scenes. LoadTemplate
 * keeps what it has read in a cache held by the current Runtime, so templates need a runtime and
 * are shared by later calls. RegisterContentScenes reads the scene files for their index and name,
 * and leaves a loader that reads the file in full when the scene is wanted.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/ContentLoader.h"
#include "engine/content/ReadContext.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

#ifndef INKBRAWL_DEFAULT_CONTENT_DIR
#define INKBRAWL_DEFAULT_CONTENT_DIR "content"
#endif

namespace fs = std::filesystem;

namespace engine {

namespace {
// Owns the templates; the pointers LoadTemplate returns stay valid as long as their entry does.
struct TemplateCache {
  std::map<std::string, std::unique_ptr<GameObject>> templates;
  std::set<std::string> loading;  // guards a prefab that contains itself
};

// Beside the program or above it (a build tree, an unpacked folder), then an installed tree around it
// (<prefix>/bin/inkbrawl with <prefix>/share/inkbrawl/content), then the prefix the build was made for, then the
// source tree the program was built from.
std::string ProgramContentDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /opt/x/bin/game this tries /opt/x/bin/content, /opt/x/bin/share/inkbrawl/content, then
    // the same two under /opt/x and so on up. A scenes folder must be inside, so an unrelated
    // folder called content is passed over.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "content" / "scenes", ec)) return (dir / "content").string();
      const fs::path installed = dir / "share" / "inkbrawl" / "content";
      if (fs::is_directory(installed / "scenes", ec)) return installed.string();
      // The parent of the root is the root itself, so without this stop the loop would never end.
      if (dir == dir.root_path()) break;
    }
  }
#ifdef INKBRAWL_INSTALL_DATA_DIR
  if (fs::is_directory(fs::path(INKBRAWL_INSTALL_DATA_DIR) / "content" / "scenes", ec))
    return (fs::path(INKBRAWL_INSTALL_DATA_DIR) / "content").string();
#endif
  return INKBRAWL_DEFAULT_CONTENT_DIR;
}
}  // namespace

std::string Resources::ContentRoot() {
  Runtime* rt = Runtime::Current();
  if (rt && !rt->options().contentDir.empty()) return rt->options().contentDir;
  // The search runs once per process, while the runtime's option is looked at on every call and
  // wins.
  static const std::string found = ProgramContentDir();
  return found;
}

bool Resources::IsSafeContentPath(const std::string& relative) {
  if (relative.empty() || relative[0] == '/' || relative.find('\0') != std::string::npos) return false;
  // Compares whole path parts, so "a..b" passes and "a/../b" is refused.
  for (auto& part : fs::path(relative))
    if (part == "..") return false;
  return true;
}

GameObject* Resources::LoadTemplate(const std::string& path) {
  Runtime* rt = Runtime::Current();
  if (!rt) return nullptr;
  auto& cache = rt->Statics<TemplateCache>();
  if (auto it = cache.templates.find(path); it != cache.templates.end()) return it->second.get();
  if (!IsSafeContentPath(path)) {
    Debug::LogError("Resources: refusing content path \"" + path + "\"");
    return nullptr;
  }
  std::string file = ContentRoot() + "/" + path + ".json";
  // Reading a prefab can come back here for the prefabs inside it. If a holds b and b holds a, the
  // second request for a finds it in loading and gets null instead of recursing without end.
  if (cache.loading.count(path)) {
    Debug::LogError("Resources: " + file + " contains itself");
    return nullptr;
  }
  std::error_code ec;
  if (!fs::exists(file, ec)) return nullptr;
  cache.loading.insert(path);
  std::unique_ptr<GameObject> root;
  try {
    ReadContext ctx(path + ".json");
    root = ContentLoader::ReadPrefab(ContentLoader::ParseFile(file), ctx);
  } catch (const ContentError& e) {
    Debug::LogError(std::string("Resources: ") + e.what());
  }
  // Reached after a content error too, so a failed path is neither left marked nor cached, and a
  // later call tries it again.
  cache.loading.erase(path);
  if (!root) return nullptr;
  GameObject* raw = root.get();
  cache.templates[path] = std::move(root);
  return raw;
}

std::vector<std::string> Resources::AllContentFiles() {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path root = ContentRoot();
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json")
      out.push_back(fs::relative(it->path(), root).string());
  }
  // Directory order is unspecified; sorting makes the registration order the same on each run.
  std::sort(out.begin(), out.end());
  return out;
}

void Resources::RegisterContentScenes() {
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  for (const std::string& rel : AllContentFiles()) {
    if (rel.rfind("scenes/", 0) != 0) continue;
    std::string file = ContentRoot() + "/" + rel;
    try {
      nlohmann::json j = ContentLoader::ParseFile(file);
      const std::optional<int> index = ContentLoader::SceneIndex(j);
      if (!index || !j.contains("name") || !j["name"].is_string())
        throw ContentError(rel + ": a scene file needs \"name\" and an \"index\" from 0 to " +
                           std::to_string(ContentLoader::kMaxSceneIndex));
      rt->scenes().RegisterScene(*index, j["name"].get<std::string>(),
                                 [rel, file](Scene& scene, std::string& error) {
                                   try {
                                     ReadContext ctx(rel);
                                     ContentLoader::ReadScene(ContentLoader::ParseFile(file), ctx, scene);
                                     return true;
                                   } catch (const ContentError& e) {
                                     error = e.what();
                                     return false;
                                   }
                                 });
    } catch (const ContentError& e) {
      // A broken scene file is logged and the loop goes on with the others.
      Debug::LogError(std::string("Resources: ") + e.what());
    }
  }
}

}  // namespace engine
