// Fuzzes the content reader: any text as a content file, checked by the guard, parsed, then built as a prefab
// (or, with "roots", as a scene) against the game's registered components and shipped content. A bad file may
// only end in a ContentError; anything else (another exception, a crash, a sanitizer report) is a fault.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/content/JsonGuard.h"
#include "engine/content/ReadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzBytes.h"

namespace {

engine::Runtime& World() {
  static std::unique_ptr<engine::Runtime> rt = [] {
    engine::Debug::sink().echoToStderr = false;
    engine::RuntimeOptions o;
    o.headless = true;
    o.contentDir = INKBRAWL_SOURCE_DIR "/content";
    o.dataDir = (std::filesystem::temp_directory_path() / "inkbrawl-fuzz-content").string();
    auto r = std::make_unique<engine::Runtime>(o);
    r->Step(1.f / 60.f);
    return r;
  }();
  return *rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!engine::JsonGuard::Check(text).empty()) return 0;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // The guard passed it: the parser must take it too, or the guard and the parser disagree.
    std::fprintf(stderr, "guard passed a text the parser refused: %s\n", e.what());
    FUZZ_CHECK(false);
  }
  try {
    engine::ContentLoader::SceneIndex(root);
    engine::ReadContext ctx("fuzz.json");
    if (root.is_object() && root.contains("roots")) {
      engine::ContentLoader::ValidateScene(root, ctx);
    } else {
      std::unique_ptr<engine::GameObject> go = engine::ContentLoader::ReadPrefab(root, ctx);
      FUZZ_CHECK(go != nullptr);
    }
  } catch (const engine::ContentError&) {
  }
  return 0;
}
