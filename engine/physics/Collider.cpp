/*
 * Ties a collider to the physics world while it is enabled and answers geometric questions about
 * it. Each query builds a temporary ColliderGeometry from shape() and the current transform, so
 * results follow field and transform changes without any cache to refresh.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Collider) {
  f.Field("isTrigger", &Collider::isTrigger).Field("friction", &Collider::friction).Field("bounciness", &Collider::bounciness);
}

Collider::~Collider() {
  // Only a collider the world still holds needs removing here.
  if (slot_)
    if (PhysicsWorldImpl* w = FindCurrentPhysics()) w->RemoveCollider(this);
}

void Collider::OnEnable() { CurrentPhysics().AddCollider(this); }

void Collider::OnDisable() {
  if (PhysicsWorldImpl* w = FindCurrentPhysics()) w->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at this object and climbs. A disabled Rigidbody is passed over, so the
  // collider can belong to an enabled one higher up.
  for (GameObject* go = gameObject(); go; go = go->parentObject())
    for (auto& c : go->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const { return ColliderGeometry(shape(), *transform()).bounds(); }

Vector3 Collider::ClosestPoint(const Vector3& point) const {
  return ColliderGeometry(shape(), *transform()).ClosestPoint(point);
}

void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  ColliderGeometry(shape(), *transform()).AppendTriangles(vertices, indices);
}

}  // namespace engine
