/*
 * Turns layer names into indices and bit masks through one name table per runtime, or a shared
 * fallback table when no runtime is current. The first use on a runtime fills its table from the
 * registered loader, so the loader has to be registered before that.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct LayerNames {
  std::vector<std::string> names{"Default"};
  bool loaded = false;
};

LayerMask::NamesLoader& Loader() {
  static LayerMask::NamesLoader load = nullptr;
  return load;
}

LayerNames& Table() {
  static LayerNames fallback;  // no runtime: only "Default"
  Runtime* rt = Runtime::Current();
  if (!rt) return fallback;
  auto& t = rt->Statics<LayerNames>();
  if (!t.loaded) {
    // Set before the loader runs, so a layer lookup made inside it sees "Default" instead of
    // calling it again.
    t.loaded = true;
    if (Loader()) {
      std::vector<std::string> names = Loader()();
      if (!names.empty()) t.names = std::move(names);
    }
  }
  return t;
}
}  // namespace

void LayerMask::SetNames(std::vector<std::string> names) {
  if (names.size() > 32) names.resize(32);
  if (names.empty()) names.push_back("Default");
  // Table() may run the loader here, before the assignment, so names set by hand win.
  auto& t = Table();
  t.names = std::move(names);
}

bool LayerMask::SetNamesLoader(NamesLoader load) {
  Loader() = load;
  return true;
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
    // With names {"Default", "", "Water"}, "Water" is layer 2 and adds 4.
    if (l >= 0) v |= 1 << l;
    else Debug::LogWarning("LayerMask: unknown layer " + std::string(nm));
  }
  return LayerMask(v);
}

}  // namespace engine
