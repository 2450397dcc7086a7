// Shows or hides an optional object: a scene reference left unset in the data is simply skipped.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

inline void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
inline void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) { SetShown(go.get(), shown); }
