// One hit of a ray or sphere cast.
#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;      // world point of impact (for a sphere cast: on the collider's surface)
  Vector3 normal;     // surface normal at the impact, facing the caster
  float distance = 0.f;  // along the cast direction; 0 for a sphere cast that starts overlapping
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached rigid body, if any
  Transform* transform = nullptr;  // the rigid body's transform when there is one, else the collider's
};

}  // namespace engine
