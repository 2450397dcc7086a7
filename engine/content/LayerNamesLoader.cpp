// Layer names from content/settings/layers.json: {"layers": ["Default", "Enemy", ...]}. A missing or broken
// file leaves only "Default" and says why.
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"

namespace engine {
namespace {

std::vector<std::string> LoadLayerNames() {
  std::string file = Resources::ContentRoot() + "/settings/layers.json";
  try {
    nlohmann::json j = ContentLoader::ParseFile(file);
    if (!j.contains("layers") || !j["layers"].is_array()) throw ContentError(file + ": needs \"layers\": [names]");
    std::vector<std::string> names;
    for (auto& n : j["layers"]) names.push_back(n.is_string() ? n.get<std::string>() : std::string());
    if (names.size() > 32) throw ContentError(file + ": at most 32 layers");
    return names;
  } catch (const ContentError& e) {
    Debug::LogWarning(std::string("LayerMask: ") + e.what());
    return {};
  }
}

[[maybe_unused]] const bool kRegistered = LayerMask::SetNamesLoader(&LoadLayerNames);

}  // namespace
}  // namespace engine
