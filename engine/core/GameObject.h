// An object in a scene: name, tag, layer, active flag, a Transform, components and owned children.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class GameObject;
// Places a new object under `parent` or at the root of the scene objects are created in, then activates it.
GameObject* AdoptNewObject(GameObject* go, Transform* parent);

class GameObject final : public Object {
 public:
  // A new active object at the root of the active scene (or under `parent`).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The same, with a transform of type T (RectTransform for UI).
  template <class T>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

  ~GameObject() override;

  Transform* transform() const { return transform_.get(); }
  Scene* scene() const { return scene_; }

  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }
  void SetLayerRecursively(int l);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components. AddComponent on an active object runs Awake and OnEnable before it returns.
  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const;
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Grows whenever a component or child is added to or removed from this object or anything below it, or one of
  // them is switched on or off (SetActive, a behaviour's setEnabled): a cache of what lies below and runs
  // (renderers, colliders) is good while this stays the same.
  uint64_t subtreeVersion() const { return subtreeVersion_; }
  GameObject* parentObject() const;

  // Searches the loaded scenes. Find takes a name or a path "Root/Child"; only active objects match.
  [[nodiscard]] static GameObject* Find(std::string_view nameOrPath);
  [[nodiscard]] static GameObject* FindWithTag(const std::string& tag);
  [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  template <class T>
  [[nodiscard]] static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  [[nodiscard]] static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // Walks this object and its descendants depth first (parents before children).
  template <class F>
  void ForEachInHierarchy(F&& f, bool includeInactive = true);

  // Internal: used by the runtime and the content loader.
  explicit GameObject(std::string name, std::unique_ptr<Transform> transform);
  void AttachChild(std::unique_ptr<GameObject> child, int index = -1);
  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  void SetSceneRecursive(Scene* s);
  // Activation pass after construction (Awake/OnEnable for everything active).
  void RefreshActivation();
  void RemoveComponent(Component* c);  // destroys it now (runtime only)
  bool destroyPending = false;

 private:
  friend class Transform;
  friend class Runtime;
  friend class Behaviour;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the activation pass
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  Scene* scene_ = nullptr;

  void UpdateActivation(bool parentActive);
  void SubtreeChanged();  // this object and its ancestors
  uint64_t subtreeVersion_ = 0;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  static void ForEachLoadedRoot(const std::function<bool(GameObject*)>& f);
};

// ---- templates ----

template <class T>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  GameObject* go = new GameObject(std::move(name), std::make_unique<T>());
  return AdoptNewObject(go, parent);
}

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_base_of_v<Transform, T>) {
    if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
  }
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  if constexpr (std::is_base_of_v<Transform, T>) {
    if (auto* t = dynamic_cast<T*>(transform_.get())) out.push_back(t);
  }
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  if (firstOnly) {
    if (T* t = GetComponent<T>()) {
      out.push_back(t);
      return;
    }
  } else {
    for (T* t : GetComponents<T>()) out.push_back(t);
  }
  for (auto& ch : children_) {
    ch->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->parentObject()) {
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class F>
void GameObject::ForEachInHierarchy(F&& f, bool includeInactive) {
  if (!includeInactive && !activeInHierarchy_) return;
  f(this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInHierarchy(f, includeInactive);
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachLoadedRoot([&](GameObject* root) {
    found = root->GetComponentInChildren<T>(includeInactive);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  ForEachLoadedRoot([&](GameObject* root) {
    root->CollectInChildren(out, includeInactive, false);
    return true;
  });
  return out;
}

// Component forwards.
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent(bool inc) const { return gameObject_->GetComponentInParent<T>(inc); }

// A copy of a template hierarchy (object or component's object), placed under `parent` or at the scene root.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Transform* parent = nullptr) {
  GameObject* go = Instantiate(original->gameObject(), parent);
  return go ? go->template GetComponent<T>() : nullptr;
}
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  GameObject* go = Instantiate(original->gameObject(), position, rotation, parent);
  return go ? go->template GetComponent<T>() : nullptr;
}

// A detached copy (no scene, no lifecycle yet); references inside it point to the copies.
std::unique_ptr<GameObject> CloneHierarchy(const GameObject* original);

void Destroy(Object* obj, float delay = 0.f);
void DontDestroyOnLoad(GameObject* obj);

}  // namespace engine
