// A body the physics world moves: mass, drag, gravity, kinematic flag, velocities, forces and physics moves.
//
// The body and its object's transform stay in step both ways: after each physics step a dynamic body writes
// its pose to the transform; a transform moved by code (or a tween) teleports the body at the next step.
// MovePosition/MoveRotation move a kinematic body through the step, so that it pushes what it meets; on a
// dynamic body they place it before the step and contacts push it out of what it overlaps.
// Settings are public fields; changes are picked up at the next step or the next call on the body.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct BodySlot;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes the solver may not move along (world position) or turn about (world rotation).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Behaviour {
  ENGINE_COMPONENT(Rigidbody, engine::Behaviour)
 public:
  float mass = 1.f;
  float drag = 0.f;          // linear: velocity *= 1 / (1 + drag * dt) every step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved only by code; pushes dynamic bodies, is not pushed
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  ~Rigidbody() override;

  Vector3 velocity() const;
  void setVelocity(const Vector3& v);        // ignored on kinematic bodies
  Vector3 angularVelocity() const;           // radians per second, world axes
  void setAngularVelocity(const Vector3& w);

  // The pose of the body (the object's pivot), as of the last step or teleport.
  Vector3 position() const;
  Quaternion rotation() const;
  void setPosition(const Vector3& p);  // teleports body and transform
  void setRotation(const Quaternion& q);
  void MovePosition(const Vector3& p);  // reached by the end of the next physics step
  void MoveRotation(const Quaternion& q);
  Vector3 worldCenterOfMass() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `position`, falling linearly to zero at `radius` (0: no falloff); `upwardsModifier`
  // lifts the apparent centre of the blast below the body.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  BodySlot* slot_ = nullptr;  // set while the world holds this body
  BodySlot* EnsureSlot() const;
};

}  // namespace engine
