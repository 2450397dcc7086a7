// The one instance of a scene manager behind its static `get`: cached per runtime as a Ref, found in the loaded
// scenes on first use, null when there is none.
//
//   GameManager* GameManager::get() { return engine::SceneSingleton<GameManager>::Get(); }
//   void GameManager::Awake()       { engine::SceneSingleton<GameManager>::Set(this); }
//   void GameManager::OnDestroy()   { engine::SceneSingleton<GameManager>::Clear(this); }
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace engine {

template <class T>
class SceneSingleton {
 public:
  [[nodiscard]] static T* Get(bool includeInactive = false) {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    Slot& slot = rt->Statics<Slot>();
    if (slot.instance) return slot.instance.get();
    // Without one, every call would search the whole tree. An instance announces itself through Set when it
    // wakes, so a miss holds until another scene loads.
    const int loads = rt->scenes().scenesLoaded();
    int& missedAt = slot.missedAt[includeInactive ? 1 : 0];
    if (missedAt == loads) return nullptr;
    slot.instance = GameObject::FindObjectOfType<T>(includeInactive);
    if (!slot.instance) missedAt = loads;
    return slot.instance.get();
  }
  static void Set(T* instance) {
    if (Runtime* rt = Runtime::Current()) {
      Slot& slot = rt->Statics<Slot>();
      slot.instance = instance;
      slot.missedAt[0] = slot.missedAt[1] = -1;
    }
  }
  // Forgets `instance` if it is the cached one (a newer instance stays).
  static void Clear(T* instance) {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    Ref<T>& cached = rt->Statics<Slot>().instance;
    if (cached.get() == instance) cached.Reset();
  }

 private:
  struct Slot {
    Ref<T> instance;
    int missedAt[2] = {-1, -1};  // scene-load count when a search (active only, inactive too) last found none
  };
};

}  // namespace engine
