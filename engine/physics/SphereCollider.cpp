/*
 * Publishes the sphere's two fields by name and, on each call, copies them unscaled into a
 * sphere-kind shape value.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/content/Fields.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(SphereCollider) {
  f.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

}  // namespace engine
