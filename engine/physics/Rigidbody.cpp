/*
 * Gives game code access to a body's motion and registers the component with the physics world
 * while it is enabled. Accessors go through EnsureSlot, which applies changed fields first, so a
 * new mass or constraint counts at once. Velocities and forces act on the Bullet body directly,
 * whereas MovePosition and MoveRotation only store a target that the next step carries out. While
 * the component has no slot, velocities read as zero, poses come from the transform and forces are
 * ignored.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"

// The values are bits, and the combined names are their sums: 2 + 4 + 8 = 14, 16 + 32 + 64 = 112,
// and both together 126.
ENGINE_ENUM_NAMES(engine::RigidbodyConstraints, {"None", 0}, {"FreezePositionX", 2}, {"FreezePositionY", 4},
                  {"FreezePositionZ", 8}, {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64},
                  {"FreezePosition", 14}, {"FreezeRotation", 112}, {"FreezeAll", 126})

namespace engine {

ENGINE_DEFINE_COMPONENT(Rigidbody) {
  f.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints);
}

Rigidbody::~Rigidbody() {
  // A slot is still held only if the body was not removed before. The lookup does not create a
  // world, so destruction during shutdown stays without side effects there.
  if (slot_)
    if (PhysicsWorldImpl* w = FindCurrentPhysics()) w->RemoveBody(this);
}

void Rigidbody::OnEnable() { CurrentPhysics().AddBody(this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorldImpl* w = FindCurrentPhysics()) w->RemoveBody(this);
}

// The body with the current field values applied, or null while the component is not running.
BodySlot* Rigidbody::EnsureSlot() const {
  if (!slot_) return nullptr;
  CurrentPhysics().ApplyBodySettings(*slot_);
  return slot_;
}

Vector3 Rigidbody::velocity() const {
  BodySlot* b = EnsureSlot();
  return b ? FromBt(b->body->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::setVelocity(const Vector3& v) {
  if (RejectNonFinite(IsFinite(v), "velocity")) return;
  BodySlot* b = EnsureSlot();
  if (!b || b->kinematic) return;
  b->body->setLinearVelocity(ToBt(v) * b->body->getLinearFactor());
  // Wakes the body even for a zero velocity, unlike setAngularVelocity.
  b->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  BodySlot* b = EnsureSlot();
  return b ? FromBt(b->body->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
  if (RejectNonFinite(IsFinite(w), "angular velocity")) return;
  BodySlot* b = EnsureSlot();
  if (!b || b->kinematic) return;
  b->body->setAngularVelocity(ToBt(w) * b->body->getAngularFactor());
  if (w.sqrMagnitude() > 0.f) b->body->activate(true);
}

Vector3 Rigidbody::position() const {
  BodySlot* b = EnsureSlot();
  if (!b) return transform()->position();
  // Reads the simulated pose, so a transform moved by code shows up here only after the next sync.
  const btTransform& t = b->body->getWorldTransform();
  return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * b->com;
}

Quaternion Rigidbody::rotation() const {
  BodySlot* b = EnsureSlot();
  return b ? FromBt(b->body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::setPosition(const Vector3& p) {
  if (RejectNonFinite(IsFinite(p), "position")) return;
  // The transform goes first because TeleportBody reads the pose from it.
  transform()->setPosition(p);
  if (BodySlot* b = EnsureSlot()) {
    // Drops a waiting MovePosition, which would otherwise pull the body away in the next step; a
    // waiting MoveRotation stays.
    b->hasMovePosition = false;
    CurrentPhysics().TeleportBody(*b);
  }
}

void Rigidbody::setRotation(const Quaternion& q) {
  if (RejectNonFinite(IsFinite(q), "rotation")) return;
  transform()->setRotation(q);
  if (BodySlot* b = EnsureSlot()) {
    b->hasMoveRotation = false;
    CurrentPhysics().TeleportBody(*b);
  }
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (RejectNonFinite(IsFinite(p), "MovePosition")) return;
  if (BodySlot* b = EnsureSlot()) {
    // Only the last target before a step counts. A kinematic body is placed there, while a dynamic
    // one is carried by velocity and can be stopped by contacts.
    b->hasMovePosition = true;
    b->movePosition = p;
  } else {
    transform()->setPosition(p);
  }
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (RejectNonFinite(IsFinite(q), "MoveRotation")) return;
  if (BodySlot* b = EnsureSlot()) {
    b->hasMoveRotation = true;
    b->moveRotation = q;
  } else {
    transform()->setRotation(q);
  }
}

Vector3 Rigidbody::worldCenterOfMass() const {
  BodySlot* b = EnsureSlot();
  return b ? FromBt(b->body->getWorldTransform().getOrigin()) : transform()->position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (RejectNonFinite(IsFinite(force), "force")) return;
  BodySlot* b = EnsureSlot();
  if (!b || b->kinematic) return;
  btRigidBody& body = *b->body;
  btVector3 f = ToBt(force);
  // With force 10, mass 2 and a step of 0.02, the speed gained is 0.1 for Force, 0.2 for
  // Acceleration, 5 for Impulse and 10 for VelocityChange.
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    case ForceMode::Acceleration: body.applyCentralForce(f * b->mass); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor()); break;
  }
  // A zero force leaves a sleeping body asleep.
  if (!f.isZero()) body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (RejectNonFinite(IsFinite(torque), "torque")) return;
  BodySlot* b = EnsureSlot();
  if (!b || b->kinematic) return;
  btRigidBody& body = *b->body;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    // Bullet stores the inverse inertia, so inverting it gives the tensor that turns an angular
    // acceleration into a torque.
    case ForceMode::Acceleration: body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
  if (!t.isZero()) body.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  Vector3 centre = worldCenterOfMass();
  // Lowering the origin tilts the push upwards; the distance and falloff are measured from this
  // lowered point as well.
  Vector3 origin = position - Vector3::up() * upwardsModifier;
  Vector3 d = centre - origin;
  float dist = d.magnitude();
  if (radius > 0.f && dist > radius) return;
  // Falls off linearly: at distance 4 of radius 10 a force of 100 becomes 60. A radius of zero or
  // less means full force at any distance.
  float falloff = radius > 0.f ? 1.f - dist / radius : 1.f;
  // At the very centre there is no direction to normalize, so the push goes straight up.
  Vector3 dir = dist > 1e-6f ? d / dist : Vector3::up();
  AddForce(dir * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
  BodySlot* b = EnsureSlot();
  return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (BodySlot* b = EnsureSlot(); b && !b->kinematic) b->body->activate(true);
}

void Rigidbody::Sleep() {
  if (BodySlot* b = EnsureSlot(); b && !b->kinematic) {
    // Motion is cleared first, so a body woken later starts from rest instead of resuming its old
    // velocity.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
  }
}

}  // namespace engine
