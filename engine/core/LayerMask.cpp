#include "engine/core/LayerMask.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct LayerNames {
  std::vector<std::string> names{"Default"};
  bool loaded = false;
};

// content/settings/layers.json: {"layers": ["Default", "Enemy", ...]}; a missing file leaves only "Default".
void LoadFromContent(LayerNames& t) {
  t.loaded = true;
  std::string file = Resources::ContentRoot() + "/settings/layers.json";
  try {
    nlohmann::json j = ContentLoader::ParseFile(file);
    if (!j.contains("layers") || !j["layers"].is_array()) throw ContentError(file + ": needs \"layers\": [names]");
    std::vector<std::string> names;
    for (auto& n : j["layers"]) names.push_back(n.is_string() ? n.get<std::string>() : std::string());
    if (names.size() > 32) throw ContentError(file + ": at most 32 layers");
    if (!names.empty()) t.names = std::move(names);
  } catch (const ContentError& e) {
    Debug::LogWarning(std::string("LayerMask: ") + e.what());
  }
}

LayerNames& Table() {
  static LayerNames fallback;  // no runtime: only "Default"
  Runtime* rt = Runtime::Current();
  if (!rt) return fallback;
  auto& t = rt->Statics<LayerNames>();
  if (!t.loaded) LoadFromContent(t);
  return t;
}
}  // namespace

void LayerMask::SetNames(std::vector<std::string> names) {
  if (names.size() > 32) names.resize(32);
  if (names.empty()) names.push_back("Default");
  auto& t = Table();
  t.names = std::move(names);
}

const std::vector<std::string>& LayerMask::Names() { return Table().names; }

int LayerMask::NameToLayer(std::string_view name) {
  auto& n = Table().names;
  for (size_t i = 0; i < n.size(); ++i)
    if (!n[i].empty() && n[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  auto& n = Table().names;
  return layer >= 0 && layer < static_cast<int>(n.size()) ? n[layer] : std::string();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int v = 0;
  for (auto nm : names) {
    int l = NameToLayer(nm);
    if (l >= 0) v |= 1 << l;
    else Debug::LogWarning("LayerMask: unknown layer " + std::string(nm));
  }
  return LayerMask(v);
}

}  // namespace engine
