/*
 * Describes the box in object space, unscaled; ColliderGeometry applies the transform and takes
 * absolute sizes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/content/Fields.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(BoxCollider) { f.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size); }

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

}  // namespace engine
