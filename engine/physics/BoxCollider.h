// A box collider: `center` and `size` in the object's space.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider, engine::Collider)
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};

  ColliderShape shape() const override;
};

}  // namespace engine
