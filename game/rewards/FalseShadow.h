// A small ground shadow that follows a floating object: whenever the object has moved, a ray straight down
// places the shadow on what it hits, lifted a little along `up`.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// API
//   static Follow(self, shadow, up, lastPosition)   the shared step (coins have it built in)
class FalseShadow : public engine::Behaviour {
  ENGINE_COMPONENT(FalseShadow, engine::Behaviour)
 public:
  static constexpr float kLift = 0.1f;

  engine::Ref<engine::GameObject> shadow;
  engine::Vector3 lastPosition;
  engine::Vector3 up = engine::Vector3::up();

  void Update() override;

  // Moves `shadow` under `self` when `self` moved since `lastPosition`, then stores the position there.
  static void Follow(const engine::Transform* self, engine::GameObject* shadow, const engine::Vector3& up,
                     engine::Vector3& lastPosition);
};
