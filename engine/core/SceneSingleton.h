// The one instance of a scene manager behind its static `get`: cached per runtime as a Ref, found in the loaded
// scenes on first use, null when there is none.
//
//   GameManager* GameManager::get() { return engine::SceneSingleton<GameManager>::Get(); }
//   void GameManager::Awake()       { engine::SceneSingleton<GameManager>::Set(this); }
//   void GameManager::OnDestroy()   { engine::SceneSingleton<GameManager>::Clear(this); }
#pragma once
#include <cstdint>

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
    Slot& slot = rt->Statics<Slot>();
    if (slot.instance) return slot.instance.get();
    // A scene without one would search the whole tree on every call: one search a frame is enough.
    const uint64_t frame = rt->time().frameCount;
    if (slot.searched && slot.searchedFrame == frame) return nullptr;
    slot.instance = GameObject::FindObjectOfType<T>(includeInactive);
    slot.searched = !slot.instance;
    slot.searchedFrame = frame;
    return slot.instance.get();
  }
  static void Set(T* instance) {
    if (Runtime* rt = Runtime::Current()) {
      rt->Statics<Slot>().instance = instance;
      rt->Statics<Slot>().searched = false;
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
    bool searched = false;  // the last search found none...
    uint64_t searchedFrame = 0;  // ...in this frame
  };
};

}  // namespace engine
