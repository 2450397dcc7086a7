// A capsule collider: `center`, `radius`, `height` (end to end, caps included) along axis `direction` (0 x, 1 y, 2 z).
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider, engine::Collider)
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  ColliderShape shape() const override;
};

}  // namespace engine
