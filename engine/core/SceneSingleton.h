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

namespace engine {

template <class T>
class SceneSingleton {
 public:
  static T* Get(bool includeInactive = false) {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    Ref<T>& cached = rt->Statics<Slot>().instance;
    if (!cached) cached = GameObject::FindObjectOfType<T>(includeInactive);
    return cached.get();
  }
  static void Set(T* instance) {
    if (Runtime* rt = Runtime::Current()) rt->Statics<Slot>().instance = instance;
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
  };
};

}  // namespace engine
