/*
 * Builds, copies, searches and switches the tree of objects. Each object owns its children and
 * components, while transforms mirror the tree with bare pointers, so attaching and detaching must
 * update both sides. Placing an object and waking it are separate steps: a new or copied tree
 * first gets its parent and scene, then RefreshActivation runs Awake and OnEnable on what is
 * active. Until then a tree without a scene counts as inactive, which lets a copy be filled in
 * without callbacks.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// Needs a transform, which it links back to this object. The object stays inactive until an
// activation pass, though activeSelf_ is already true.
GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : transform_(std::move(transform)) {
  setName(std::move(name));
  transform_->gameObject_ = this;
  transform_->setName(this->name());
}

GameObject::~GameObject() {
  // Children first, then components; every handle is cleared before memory goes. A dying child that marks this
  // transform walks no child transform already gone.
  transform_->childTransforms_.clear();
  children_.clear();
  components_.clear();
  // The transform goes last, so that a component being destroyed can still reach it.
  transform_.reset();
}

// Takes ownership of `go` and hands it to the parent or scene; the returned pointer does not own.
// Activation comes last, so Awake already sees the final parent and scene.
GameObject* AdoptNewObject(GameObject* go, Transform* parent) {
  std::unique_ptr<GameObject> owned(go);
  if (parent) {
    parent->gameObject()->AttachChild(std::move(owned));
  } else {
    Scene* s = Runtime::Current()->scenes().creationScene();
    go->SetSceneRecursive(s);
    s->AddRoot(std::move(owned));
  }
  go->RefreshActivation();
  return go;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return AdoptNewObject(new GameObject(std::move(name), std::make_unique<Transform>()), parent);
}

GameObject* GameObject::parentObject() const {
  Transform* p = transform_->parent();
  return p ? p->gameObject() : nullptr;
}

void GameObject::SetLayerRecursively(int l) {
  ForEachInHierarchy([l](GameObject* g) { g->layer_ = l; });
}

void GameObject::SetSceneRecursive(Scene* s) {
  ForEachInHierarchy([s](GameObject* g) { g->scene_ = s; });
}

void GameObject::SubtreeChanged() {
  static uint64_t stamp = 0;  // one counter for all objects, so a version is never reused
  ++stamp;
  // If a change in one child stamps it and its parent 7, and a change in its sibling then stamps
  // that one and the parent 8, the first child keeps 7 and its cache stays good.
  for (GameObject* g = this; g; g = g->parentObject()) g->subtreeVersion_ = stamp;
}

// Wakes nothing: the caller runs RefreshActivation once the child is ready. The child's whole tree
// takes this object's scene, which is null while a copy is being built.
void GameObject::AttachChild(std::unique_ptr<GameObject> child, int index) {
  GameObject* c = child.get();
  c->transform_->parent_ = transform_.get();
  c->SetSceneRecursive(scene_);
  // Out of range means at the end: with two children, both -1 and 5 become 2.
  if (index < 0 || index > static_cast<int>(children_.size())) index = static_cast<int>(children_.size());
  children_.insert(children_.begin() + index, std::move(child));
  transform_->childTransforms_.push_back(c->transform_.get());
  c->transform_->MarkDirty();
  SubtreeChanged();
}

// Gives ownership to the caller, or null if `child` is not a direct child. Only the links are cut:
// no callback runs, and the subtree keeps its scene and active flags.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      children_.erase(it);
      auto& mirror = transform_->childTransforms_;
      if (auto m = std::find(mirror.begin(), mirror.end(), owned->transform_.get()); m != mirror.end()) mirror.erase(m);
      owned->transform_->parent_ = nullptr;
      SubtreeChanged();
      return owned;
    }
  }
  return nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->setName(name());
  components_.push_back(std::move(c));
  SubtreeChanged();
  if (activeInHierarchy_) {
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
      // Set before the call, so that an activation pass started from within Awake does not run it
      // again.
      b->awoken_ = true;
      b->Awake();
      // Awake may have disabled the behaviour, switched the object off, destroyed it or already
      // caused OnEnable.
      if (b->enabled_ && !b->running_ && activeInHierarchy_ && b->alive()) {
        b->running_ = true;
        Runtime::Current()->OnBehaviourRunning(b);
        b->OnEnable();
      }
    }
  }
  return raw;
}

void GameObject::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != components_.end()) components_.erase(it);
  SubtreeChanged();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  SubtreeChanged();
  GameObject* p = parentObject();
  // A root has no parent to ask and counts as active only once it is in a scene.
  UpdateActivation(p ? p->activeInHierarchy_ : scene_ != nullptr);
}

void GameObject::RefreshActivation() {
  GameObject* p = parentObject();
  UpdateActivation(p ? p->activeInHierarchy_ : scene_ != nullptr);
}

void GameObject::UpdateActivation(bool parentActive) {
  // An object waiting to be destroyed counts as inactive whatever its own flag says, so its
  // running behaviours get OnDisable in this pass.
  bool now = parentActive && activeSelf_ && !destroyPending;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    Runtime* rt = Runtime::Current();
    // Index loop: a callback may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(components_[i].get());
      if (!b) continue;
      if (now) {
        if (!activeInHierarchy_) break;  // a callback deactivated us
        if (!b->awoken_) {
          b->awoken_ = true;
          b->Awake();
        }
        if (b->enabled_ && !b->running_ && activeInHierarchy_) {
          b->running_ = true;
          rt->OnBehaviourRunning(b);
          b->OnEnable();
        }
      } else if (b->running_) {
        b->running_ = false;
        rt->OnBehaviourStopped(b);
        b->OnDisable();
      }
    }
  }
  // Children are visited even if this object did not change, since one may have just been
  // attached. They get the current flag and not `now`, because a callback above may have switched
  // this object again.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActivation(activeInHierarchy_);
}

// Stops as soon as `f` returns false; without a runtime it visits nothing.
void GameObject::ForEachLoadedRoot(const std::function<bool(GameObject*)>& f) {
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  for (Scene* s : rt->scenes().loadedScenes())
    for (auto& r : s->roots())
      if (!f(r.get())) return;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  GameObject* found = nullptr;
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = nameOrPath.substr(0, slash);
    ForEachLoadedRoot([&](GameObject* r) {
      if (r->name() != rootName || !r->activeInHierarchy_) return true;
      // For "HUD/Panel/Button" the root must be called "HUD", and its transform looks for
      // "Panel/Button". An inactive match is passed over and the next root is tried.
      Transform* t = r->transform()->Find(nameOrPath.substr(slash + 1));
      if (t && t->gameObject()->activeInHierarchy_) found = t->gameObject();
      return found == nullptr;
    });
    return found;
  }
  ForEachLoadedRoot([&](GameObject* r) {
    r->ForEachInHierarchy(
        [&](GameObject* g) {
          // The walk cannot be cut short inside a root, so the test on `found` keeps the first
          // match, parents before children.
          if (!found && g->name() == nameOrPath) found = g;
        },
        false);
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  ForEachLoadedRoot([&](GameObject* r) {
    r->ForEachInHierarchy(
        [&](GameObject* g) {
          if (g->tag_ == tag) out.push_back(g);
        },
        false);
    return true;
  });
  return out;
}

namespace {
// Copies the tree recursively, recording each original and its copy in `remap`. Component fields
// are not copied here: the components are only listed in `pairs` for the caller.
std::unique_ptr<GameObject> CloneTree(const GameObject* src, RemapTable& remap,
                                      std::vector<std::pair<Component*, const Component*>>& pairs) {
  std::unique_ptr<Transform> t;
  const ComponentType* tt = src->transform()->componentType();
  // The registered factory keeps the transform's actual type; a plain Transform is the fallback.
  if (tt && tt->create) {
    auto c = tt->create();
    t.reset(static_cast<Transform*>(c.release()));
  } else {
    t = std::make_unique<Transform>();
  }
  auto go = std::make_unique<GameObject>(src->name(), std::move(t));
  go->setTag(src->tag());
  go->setLayer(src->layer());
  if (!src->activeSelf()) go->SetActive(false);
  Transform* nt = go->transform();
  remap.map[src] = go.get();
  remap.map[src->transform()] = nt;
  // A transform's own fields (a UI rectangle's anchors, pivot and size) go in first: each child lays itself
  // out against them as it is attached below, and the copy's root when it is attached to its parent.
  if (tt) tt->CopyFields(*nt, *src->transform(), remap);
  nt->SetLocalPositionAndRotation(src->transform()->localPosition(), src->transform()->localRotation());
  nt->setLocalScale(src->transform()->localScale());
  for (auto& c : src->components()) {
    const ComponentType* ct = c->componentType();
    if (!ct || !ct->create) {
      Debug::LogError("Instantiate: component without a registered type on " + src->name());
      // Left out of `remap` as well, so a reference to this component keeps pointing at the
      // original.
      continue;
    }
    auto copy = ct->create();
    Component* raw = go->AddComponent(std::move(copy));  // inactive object: no lifecycle yet
    // The copy has no scene and is inactive, so setEnabled only records the flag.
    if (auto* b = dynamic_cast<Behaviour*>(raw); b && dynamic_cast<const Behaviour*>(c.get()))
      b->setEnabled(static_cast<const Behaviour*>(c.get())->enabled());
    remap.map[c.get()] = raw;
    pairs.emplace_back(raw, c.get());
  }
  for (auto& ch : src->children()) go->AttachChild(CloneTree(ch.get(), remap, pairs));
  return go;
}
}  // namespace

std::unique_ptr<GameObject> CloneHierarchy(const GameObject* original) {
  if (!original || !original->alive()) return nullptr;
  RemapTable remap;
  std::vector<std::pair<Component*, const Component*>> pairs;
  // Built detached, so that nothing wakes before every field is in place.
  std::unique_ptr<GameObject> copy = CloneTree(original, remap, pairs);
  // Second pass, when all copies exist: a component in the first child may refer to an object in
  // the second, which had no copy while the first was built. References to objects outside the
  // hierarchy stay as they are.
  for (auto& [dst, src] : pairs) src->componentType()->CopyFields(*dst, *src, remap);
  return copy;
}

static GameObject* InstantiateImpl(const GameObject* original, Transform* parent, const Vector3* pos,
                                   const Quaternion* rot) {
  std::unique_ptr<GameObject> copy = CloneHierarchy(original);
  if (!copy) return nullptr;
  GameObject* go = copy.get();
  if (parent) {
    parent->gameObject()->AttachChild(std::move(copy));
  } else {
    Scene* s = Runtime::Current()->scenes().creationScene();
    go->SetSceneRecursive(s);
    s->AddRoot(std::move(copy));
  }
  // World pose, so it is set after attaching, when the parent is known, and before activation, so
  // that Awake finds the object in place.
  if (pos && rot) go->transform()->SetPositionAndRotation(*pos, *rot);
  go->RefreshActivation();
  return go;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return InstantiateImpl(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return InstantiateImpl(original, parent, &position, &rotation);
}

void DontDestroyOnLoad(GameObject* obj) {
  if (obj) Runtime::Current()->scenes().DontDestroyOnLoad(obj);
}

}  // namespace engine
