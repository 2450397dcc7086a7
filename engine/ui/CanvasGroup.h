// Fades, disables and hides from pointers a whole UI subtree at once.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
  ENGINE_COMPONENT(CanvasGroup, engine::Behaviour)
 public:
  float alpha = 1.f;              // multiplies the alpha of every graphic below
  bool interactable = true;       // false: selectables below ignore input and look disabled
  bool blocksRaycasts = true;     // false: pointers go through the graphics below
  bool ignoreParentGroups = false;

  // Walks the groups above `go` (itself included) the way graphics and selectables see them.
  static float AlphaAt(const class GameObject* go);
  static bool InteractableAt(const class GameObject* go);
  static bool BlocksRaycastsAt(const class GameObject* go);
};

}  // namespace engine
