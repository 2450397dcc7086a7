/*
 * Keeps a scene's root objects in an ordered list of owning pointers. Adding a root takes
 * ownership at a position, removing one hands it back to the caller, and the lookups give plain
 * pointers that own nothing.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> v;
  v.reserve(roots_.size());
  for (auto& r : roots_) v.push_back(r.get());
  return v;
}

void Scene::AddRoot(std::unique_ptr<GameObject> go, int index) {
  // A negative or too large index means the end: with 3 roots, both -1 and 7 become 3.
  if (index < 0 || index > static_cast<int>(roots_.size())) index = static_cast<int>(roots_.size());
  roots_.insert(roots_.begin() + index, std::move(go));
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* go) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [go](auto& p) { return p.get() == go; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

int Scene::IndexOfRoot(const GameObject* go) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == go) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
