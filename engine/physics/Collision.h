// What a contact callback receives: the other side of the pair, its contact points, velocity and impulse.
#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;      // world position on the other collider's surface
  Vector3 normal;     // points from the other collider towards this one
  float separation = 0.f;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its rigid body, null when it is static
  GameObject* gameObject = nullptr;  // the rigid body's object when there is one, else the collider's
  Transform* transform = nullptr;    // that object's transform
  std::vector<ContactPoint> contacts;  // empty on exit
  Vector3 relativeVelocity;  // the other body's velocity minus this one's, as they met (before the step)
  Vector3 impulse;           // total impulse the solver applied to this side during the step

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
