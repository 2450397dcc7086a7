// One piece of building material lying in a level or carried in the monster's bag: its kind and the collider
// that lets the monster pick it up.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/ResourceType.h"

namespace engine {
class Collider;
}

// API
//   DeactivateColliders()   stackCollider off (a carried piece is touched no more)
class StackController : public engine::Behaviour {
  ENGINE_COMPONENT(StackController, engine::Behaviour)
 public:
  engine::Ref<engine::Collider> stackCollider;
  ResourceType resourceType = ResourceType::NORMAL;

  void DeactivateColliders();
};
