// A sphere collider: `center` and `radius` in the object's space (the largest scale axis scales the radius).
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider, engine::Collider)
 public:
  Vector3 center;
  float radius = 0.5f;

  ColliderShape shape() const override;
};

}  // namespace engine
