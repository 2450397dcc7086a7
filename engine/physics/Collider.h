// Base of every collider: a solid or trigger shape on an object; static unless a Rigidbody sits at or above it.
//
// A collider takes part while it is enabled on an active object. Its shape follows the object's transform
// (position, rotation and scale). Colliders on an object and on its children that have no Rigidbody of their
// own form one compound body with the nearest Rigidbody above them; each still meets others by its own
// object's layer (settings/physics.json). Trigger colliders report overlaps (OnTriggerEnter/Stay/Exit)
// instead of pushing; at least one side of a pair needs a Rigidbody, and two solids need a dynamic one.
// Contacts go to the behaviours of the collider's object and of its body's object (see PHYSICS_ORDER.md).
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
struct ColliderSlot;

class Collider : public Behaviour {
  ENGINE_COMPONENT(Collider, engine::Behaviour)
 public:
  bool isTrigger = false;
  // Surface: friction and bounciness (0..1), multiplied with the other side's; read when the shape is placed.
  // A body with several colliders takes its first collider's.
  float friction = 0.5f;
  float bounciness = 0.f;

  ~Collider() override;

  // The Rigidbody this collider moves with (the nearest enabled one at or above it); null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape.
  Bounds bounds() const;
  // The point of the shape closest to `point` (`point` itself when inside). Mesh colliders answer on their surface.
  Vector3 ClosestPoint(const Vector3& point) const;
  // The shape's triangles in world space (boxes exact, round shapes as coarse polyhedra), for navigation baking.
  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

  // The shape in the object's space; subclasses fill it from their fields.
  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  ColliderSlot* slot_ = nullptr;  // set while the world holds this collider
};

}  // namespace engine
