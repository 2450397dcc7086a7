/*
 * Mirrors colliders and rigid bodies into a Bullet world and copies the simulated poses back to
 * their transforms. AddCollider and AddBody give each component a slot; Sync then compares slots
 * with their components and rebuilds what differs. Step runs Sync, one solver step, WriteBack and
 * CollectContacts in that order, and Dispatch follows once the step is over. Two marks carry work
 * to the next Sync: topologyDirty makes it look up owning bodies again, and a body's shapeDirty
 * makes it rebuild that body. Stored transform versions tell moves by code from moves by the
 * solver.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

// Bullet damping per second that matches velocity *= 1 / (1 + drag * dt) at the fixed step.
float DampingFor(float drag, float dt) {
  // Written as a negated comparison so that a NaN drag also ends up here and gives no damping.
  if (!(drag > 0.f) || !std::isfinite(drag) || dt <= 0.f) return 0.f;
  float perStep = 1.f / (1.f + drag * dt);
  // Bullet raises (1 - d) to the power dt each step, so the root taken here cancels out. Drag 1 at
  // dt 0.02: perStep is 0.9804, its 50th power 0.3715, d 0.6285, and one step again scales by
  // 0.9804.
  float d = 1.f - std::pow(perStep, 1.f / dt);
  return std::clamp(d, 0.f, 1.f);
}

bool ScaleDiffers(const Vector3& a, const Vector3& b) {
  // The tolerance is absolute up to size 1 and relative above it: 0.0001 at a scale of 1, 0.01 at
  // a scale of 100.
  auto rel = [](float x, float y) { return std::fabs(x - y) > 1e-4f * std::max(1.f, std::fabs(y)); };
  return rel(a.x, b.x) || rel(a.y, b.y) || rel(a.z, b.z);
}

bool PoseDiffers(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
  // Positions count as different beyond 0.00001 units, since the length is squared. The absolute
  // dot product makes q and -q equal, because both are the same rotation.
  return (p - p2).sqrMagnitude() > 1e-10f || std::fabs(Quaternion::Dot(q, q2)) < 1.f - 1e-7f;
}

}  // namespace

namespace {
struct NonFiniteWarnings {
  std::set<std::string> said;
};
}  // namespace

// Returns true when the caller must drop the value. Within a runtime each distinct text is logged
// once, as a repeated insert reports false; without a runtime there is no set to ask and every
// call logs.
bool RejectNonFinite(bool finite, const char* what) {
  if (finite) return false;
  Runtime* rt = Runtime::Current();
  if (!rt || rt->Statics<NonFiniteWarnings>().said.insert(what).second)
    Debug::LogWarning(std::string("Physics: ignored a value that is not a finite number (") + what + ")");
  return true;
}

// ---- service ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}
// Defined here because the header only declares PhysicsWorldImpl, and unique_ptr needs the full
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Current()->GetService<PhysicsWorld>(); }
// Unlike Get, this accepts a missing runtime or world, which suits teardown code that must not
// create a world just to leave it.
PhysicsWorld* PhysicsWorld::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindService<PhysicsWorld>() : nullptr;
}

PhysicsWorldImpl& CurrentPhysics() { return PhysicsWorld::Get().impl(); }
PhysicsWorldImpl* FindCurrentPhysics() {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? &w->impl() : nullptr;
}

void PhysicsWorld::OnFixedStep(float dt) {
  impl_->Step(dt);
}

void PhysicsWorld::OnAfterFixedStep() { impl_->Dispatch(); }

// The mark stays set until a scene has loaded; colliders of the marked scene that are removed
// meanwhile collect no Exit events.
void PhysicsWorld::OnSceneUnloading(Scene& scene) { impl_->unloading = &scene; }
void PhysicsWorld::OnSceneLoaded(Scene&) { impl_->unloading = nullptr; }

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

void PhysicsWorld::ApplySettings(const PhysicsSettings& s) {
  impl_->settings = s;
  impl_->world.setGravity(ToBt(s.gravity));
  impl_->world.getSolverInfo().m_numIterations = std::max(1, s.solverIterations);
  // Bullet's world setGravity hands the new value only to active bodies, so sleeping ones would
  // keep the old gravity without this loop.
  for (auto& b : impl_->bodies)
    if (b->inWorld && !b->kinematic && b->useGravity) b->body->setGravity(ToBt(s.gravity));
  impl_->RefreshAllPairs();
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::touchingPairCount() const { return static_cast<int>(impl_->pairs.size()); }

// ---- world ----

PhysicsWorldImpl::PhysicsWorldImpl() {
  settings = PhysicsSettings::LoadFromContent();
  world.setGravity(ToBt(settings.gravity));
  world.getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
  // Bullet then refreshes bounding boxes of active objects only, so code that moves an object by
  // hand has to update its box too, as TeleportBody does.
  world.setForceUpdateAllAabbs(false);
  world.getPairCache()->setOverlapFilterCallback(&filter);
  InstallChildFilters();
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // Components that outlive the world (they should not) must not reach back into it.
  for (auto& c : colliders) {
    // Bullet keeps raw pointers to these objects, so they leave the world before the slots that
    // own them are destroyed.
    if (c->objectInWorld) world.removeCollisionObject(c->object.get());
    c->collider->slot_ = nullptr;
  }
  for (auto& b : bodies) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    b->rb->slot_ = nullptr;
  }
  pairs.clear();
}

bool PhysicsWorldImpl::InUnloadingScene(const Collider* c) const {
  return unloading && c && c->gameObject() && c->gameObject()->scene() == unloading;
}

// The search starts at the collider's own object and goes up, so the nearest body wins. A
// Rigidbody without a slot is not registered and is passed over; null means the collider belongs
// to no body.
BodySlot* PhysicsWorldImpl::FindOwner(const Collider* c) const {
  for (GameObject* go = c->gameObject(); go; go = go->parentObject()) {
    for (auto& comp : go->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_) return rb->slot_;
  }
  return nullptr;
}

// Compares the parent chain with the stored one and, on a difference, stores the new chain, so
// asking twice after one change gives true and then false.
bool PhysicsWorldImpl::AncestorsChanged(ColliderSlot& c) const {
  size_t i = 0;
  bool same = true;
  for (Transform* t = c.transform->parent(); t; t = t->parent(), ++i) {
    if (i >= c.ancestors.size() || c.ancestors[i] != t) {
      same = false;
      break;
    }
  }
  // A chain that only got shorter passes the loop: with A and B stored and only A left, i ends at
  // 1 against a size of 2 and counts as changed.
  if (same && i == c.ancestors.size()) return false;
  c.ancestors.clear();
  for (Transform* t = c.transform->parent(); t; t = t->parent()) c.ancestors.push_back(t);
  return true;
}

void PhysicsWorldImpl::AddCollider(Collider* c) {
  // A second call for a registered collider does nothing. The first one only makes the slot; the
  // shape and its place in the world come with the next Sync.
  if (c->slot_) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->world = this;
  slot->collider = c;
  slot->handle = c->handle();
  slot->transform = c->transform();
  // seq is shared with bodies and keeps the creation order for good, while index is a list
  // position that changes when other slots are removed.
  slot->seq = nextSeq++;
  slot->index = colliders.size();
  c->slot_ = slot.get();
  colliders.push_back(std::move(slot));
  topologyDirty = true;
}

void PhysicsWorldImpl::RemoveCollider(Collider* c) {
  ColliderSlot* s = c->slot_;
  if (!s) return;
  c->slot_ = nullptr;
  // Kept in a local because the owner is still needed after Unplace has taken the collider out.
  BodySlot* owner = s->owner;
  Unplace(*s);
  if (owner && owner->shapeDirty) RebuildBody(*owner);  // the compound must drop the shape before it goes
  retiredShapes.clear();

  std::vector<ContactEvent> exits;
  // With a null list the pairs are erased without recording events, so unloading a scene does not
  // send Exit callbacks for its colliders.
  EraseColliderPairs(*s, InUnloadingScene(c) ? nullptr : &exits);

  // Swap-remove keeps the list dense; order stays deterministic.
  size_t i = s->index;
  colliders[i].swap(colliders.back());
  // The slot moved into the gap learns its new position: removing index 1 of four puts the former
  // last slot at 1. For the last slot this is a swap with itself.
  colliders[i]->index = i;
  std::unique_ptr<ColliderSlot> dead = std::move(colliders.back());
  colliders.pop_back();
  dead.reset();

  // A contact that ends because one side went away still ends with Exit on both sides that can hear it.
  for (auto& e : exits) {
    // Delivered last, when the lists are consistent and the slot is gone, since a callback may
    // itself add or remove colliders.
    DeliverSide(e, true);
    DeliverSide(e, false);
  }
}

void PhysicsWorldImpl::AddBody(Rigidbody* rb) {
  if (rb->slot_) return;
  auto slot = std::make_unique<BodySlot>();
  BodySlot& b = *slot;
  b.rb = rb;
  b.handle = rb->handle();
  b.transform = rb->transform();
  b.seq = nextSeq++;
  b.index = bodies.size();
  b.empty = std::make_unique<btEmptyShape>();
  // There is no motion state, so poses are set and read on the body directly. The inertia is a
  // stand-by value: RebuildBody resets the cached mass, which makes ApplyBodySettings compute the
  // real one.
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass, nullptr, b.empty.get(), btVector3(0.1f, 0.1f, 0.1f));
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(kBodyObject);
  b.body->setUserPointer(&b);
  b.body->setSleepingThresholds(0.1f, 0.1f);
  b.body->setFlags(b.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);  // plain rigid-body turns
  b.layer = rb->gameObject()->layer();
  rb->slot_ = &b;
  bodies.push_back(std::move(slot));
  RebuildBody(b);
  ApplyBodySettings(b);
  // Colliders already under this object join the body at the next Sync; until then it has no
  // solids and uses the empty shape.
  topologyDirty = true;
}

void PhysicsWorldImpl::RemoveBody(Rigidbody* rb) {
  BodySlot* b = rb->slot_;
  if (!b) return;
  rb->slot_ = nullptr;
  if (b->inWorld) world.removeRigidBody(b->body.get());
  b->inWorld = false;
  // Its colliders fall back to static or to a body further up at the next sync.
  for (ColliderSlot* s : b->solids) {
    // The slot named here is destroyed by pop_back below, so no collider may keep pointing at it.
    // Clearing placed forces a rebuild in SyncCollider.
    s->owner = nullptr;
    s->placed = false;
  }
  for (ColliderSlot* s : b->triggers) {
    // Triggers have collision objects of their own in the world, while solids were only part of
    // the body's shape and left with it.
    if (s->objectInWorld) world.removeCollisionObject(s->object.get());
    s->objectInWorld = false;
    s->owner = nullptr;
    s->placed = false;
  }
  size_t i = b->index;
  bodies[i].swap(bodies.back());
  bodies[i]->index = i;
  bodies.pop_back();
  topologyDirty = true;
}

void PhysicsWorldImpl::RefreshAllPairs() {
  // Re-adding every object makes the broadphase ask the filter again.
  for (auto& b : bodies)
    if (b->inWorld) {
      world.removeRigidBody(b->body.get());
      world.addRigidBody(b->body.get());
      // Adding a body can give it the world's gravity again, so bodies that opted out are set back
      // to zero.
      if (!b->useGravity) b->body->setGravity(btVector3(0, 0, 0));
    }
  for (auto& c : colliders)
    if (c->objectInWorld) {
      world.removeCollisionObject(c->object.get());
      world.addCollisionObject(c->object.get());
    }
}

// ---- sync: components to Bullet ----

void PhysicsWorldImpl::SyncCollider(ColliderSlot& c, bool ownerCheck) {
  const uint64_t v = c.transform->changeVersion();
  bool moved = v != c.syncedVersion;
  // The nearest body changes only with the topology or the parent chain (moves bump the version too).
  bool selfOwned = c.owner && c.owner->transform == c.transform;
  bool look = ownerCheck || !c.placed || (moved && !selfOwned && AncestorsChanged(c));
  BodySlot* owner = look ? FindOwner(c.collider) : c.owner;
  ColliderShape sh = c.collider->shape();
  bool trigger = c.collider->isTrigger;
  int layer = c.collider->gameObject()->layer();
  Vector3 scale = (moved || !c.placed) ? AbsVec(c.transform->lossyScale()) : c.builtScale;
  bool forDynamic = owner && owner->dynamic();
  // A non-convex mesh is also rebuilt when its body turns from dynamic to kinematic or back; other
  // shapes stay as they are through that switch.
  bool rebuild = !c.placed || owner != c.owner || trigger != c.builtTrigger || sh != c.built ||
                 ScaleDiffers(scale, c.builtScale) ||
                 (sh.kind == ColliderShape::Kind::Mesh && !sh.convex && forDynamic != c.builtForDynamic);
  if (rebuild) {
    // Has to run while the slot still names its old owner, because that is the body which must
    // lose the shape.
    Unplace(c);
    c.owner = owner;
    c.built = std::move(sh);
    c.builtTrigger = trigger;
    c.builtScale = scale;
    c.builtForDynamic = forDynamic;
    c.layer = layer;
    BuildShape(c);
    Place(c);
  } else if (layer != c.layer) {
    c.layer = layer;
    byLayerStale = true;
    // An object of its own is filtered by its own layer and is added again; a solid is filtered
    // through its body's layerBits, which RebuildBody computes afresh.
    if (c.objectInWorld) {
      world.removeCollisionObject(c.object.get());
      world.addCollisionObject(c.object.get());
    } else if (c.owner) {
      c.owner->shapeDirty = true;  // the body's set of layers changes
    }
  } else if (moved) {
    if (c.ownObject()) {
      UpdateOwnObjectPose(c);
    } else if (c.owner) {
      // Only the pose relative to the body matters. With the body at x 5 and the child at 7 the
      // offset is 2; if both move by 3 it is still 2 and no rebuild is needed.
      Transform* bt = c.owner->transform;
      Quaternion inv = Quaternion::Inverse(bt->rotation());
      Vector3 rp = inv * (c.transform->TransformPoint(c.built.center) - bt->position());
      Quaternion rq = (inv * c.transform->rotation()).normalized();
      if (PoseDiffers(rp, rq, c.relPosition, c.relRotation)) c.owner->shapeDirty = true;
    }
  }
  c.syncedVersion = v;
}

void PhysicsWorldImpl::ApplyBodySettings(BodySlot& b) {
  // Each block compares a field with the value last applied, so repeated calls from Sync and from
  // Rigidbody's accessors cost little when nothing changed.
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  bool readd = false;
  if (!b.settingsApplied || rb.isKinematic != b.kinematic) {
    // The first call sets the flags without a re-add and leaves the velocity alone, as there is no
    // earlier mode to leave.
    bool first = !b.settingsApplied;
    b.settingsApplied = true;
    b.kinematic = rb.isKinematic;
    readd = !first;
    if (b.kinematic) {
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setActivationState(DISABLE_DEACTIVATION);
    } else {
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      // The forced variant is needed: Bullet's setActivationState does nothing while the state is
      // DISABLE_DEACTIVATION, so a released body could never sleep.
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
    // A body let go by code starts at rest; one taken over by code forgets its motion.
    if (!first) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    b.mass = -1.f;  // mass properties follow the flag
    // Solid pairs depend on dynamic versus kinematic: mesh shapes and pairs are rebuilt.
    for (ColliderSlot* s : b.solids)
      if (s->built.kind == ColliderShape::Kind::Mesh && !s->built.convex) topologyDirty = true;
  }
  // Bullet treats mass 0 as immovable, so zero and negative masses become a tiny positive one, and
  // a mass that is not finite becomes 1.
  float mass = std::isfinite(rb.mass) ? std::max(rb.mass, 1e-7f) : 1.f;
  if (mass != b.mass) {
    b.mass = mass;
    if (b.kinematic) {
      body.setMassProps(0.f, btVector3(0, 0, 0));
    } else {
      btVector3 inertia(0, 0, 0);
      btCollisionShape* shape = body.getCollisionShape();
      if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) shape->calculateLocalInertia(mass, inertia);
      // Zero inertia would mean no turning at all in Bullet. A mass of 2 gives 0.2 on each axis
      // here.
      if (inertia.isZero()) inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a body without colliders
      body.setMassProps(mass, inertia);
    }
    // setMassProps changes only the local inertia; the world-space tensor used by torques has to
    // be refreshed separately.
    body.updateInertiaTensor();
  }
  if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    body.setDamping(DampingFor(rb.drag, fixedDt), DampingFor(rb.angularDrag, fixedDt));
  }
  int constraints = static_cast<int>(rb.constraints);
  if (constraints != b.constraints) {
    b.constraints = constraints;
    // A frozen axis gets factor 0 and a free one 1; the velocity setters multiply by the same
    // factors.
    auto free = [&](RigidbodyConstraints f) { return HasFlag(rb.constraints, f) ? 0.f : 1.f; };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                   free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
  }
  int layer = rb.gameObject()->layer();
  if (layer != b.layer) {
    b.layer = layer;
    // With solids present their layers decide the mask, so the object's own layer matters only for
    // a body without them.
    if (b.solids.empty()) {
      b.layerBits = 1u << (layer & 31);
      readd = true;
    }
  }
  if (readd && b.inWorld) {
    // Bullet and the pair filter judge a body when it is added, so a changed kinematic flag or
    // layer takes effect through a re-add.
    world.removeRigidBody(&body);
    world.addRigidBody(&body);
  }
  // Runs after the re-add, which can overwrite the gravity, even if the field itself did not
  // change.
  if (rb.useGravity != b.useGravity || readd) {
    b.useGravity = rb.useGravity;
    if (b.useGravity) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(ToBt(settings.gravity));
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
  }
}

void PhysicsWorldImpl::RebuildBody(BodySlot& b) {
  // The btRigidBody object is kept and only its shape is exchanged, so a moving body keeps its
  // velocity through a rebuild.
  btRigidBody& body = *b.body;
  if (b.inWorld) world.removeRigidBody(&body);
  b.inWorld = false;
  Transform* t = b.transform;
  Vector3 pos = t->position();
  Quaternion rot = t->rotation();
  Quaternion inv = Quaternion::Inverse(rot);

  // Each solid's pose in the body frame; the centre of mass is their volume-weighted middle.
  Vector3 com;
  float weight = 0.f;
  std::vector<ColliderSlot*> shaped;
  for (ColliderSlot* s : b.solids) {
    s->relPosition = inv * (s->transform->TransformPoint(s->built.center) - pos);
    s->relRotation = (inv * s->transform->rotation()).normalized();
    if (!s->shape) continue;
    shaped.push_back(s);
    btVector3 lo, hi;
    s->shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 d = hi - lo;
    // The weight is the volume of the bounding box, with a floor so that flat shapes still count.
    // Weights 1 and 3 at x 0 and 4 put the centre at 12 / 4 = 3.
    float w = std::max(1e-6f, d.x() * d.y() * d.z());
    com += s->relPosition * w;
    weight += w;
  }
  if (weight > 0.f) com /= weight;

  b.compound.reset();
  b.direct = false;
  if (shaped.empty()) {
    com = Vector3::zero();
    body.setCollisionShape(b.empty.get());
  } else if (shaped.size() == 1 && std::fabs(shaped[0]->relRotation.w) > 1.f - 1e-6f) {
    b.direct = true;
    com = shaped[0]->relPosition;
    body.setCollisionShape(shaped[0]->shape.get());
  } else {
    // The argument turns on Bullet's bounding-box tree for the children, used here from nine
    // shapes up.
    b.compound = std::make_unique<btCompoundShape>(shaped.size() > 8);
    for (ColliderSlot* s : b.solids) {
      // Keep child indices equal to positions in `solids`; shapeless ones get an empty child.
      btTransform local(ToBt(s->relRotation), ToBt(s->relPosition - com));
      b.compound->addChildShape(local, s->shape ? s->shape.get() : b.empty.get());
    }
    body.setCollisionShape(b.compound.get());
  }
  if (!shaped.empty()) {
    body.setFriction(shaped[0]->collider->friction);
    body.setRestitution(shaped[0]->collider->bounciness);
  }
  // Fast small bodies (shots) are swept instead of stepping through thin walls.
  float ccd = 0.f;
  if (body.getCollisionShape() != b.empty.get()) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 d = hi - lo;
    // Half the thinnest side: a box of 0.2 x 0.2 x 1 is swept once it moves more than 0.1 in a
    // step, with a sphere of radius 0.08. Zero leaves sweeping off.
    ccd = 0.5f * std::min({d.x(), d.y(), d.z()});
  }
  body.setCcdMotionThreshold(ccd);
  body.setCcdSweptSphereRadius(ccd * 0.8f);
  b.com = com;
  b.layerBits = 0;
  // One bit per layer: solids on layers 0 and 3 give 1 + 8 = 9.
  for (ColliderSlot* s : b.solids) b.layerBits |= 1u << (s->layer & 31);
  if (!b.layerBits) b.layerBits = 1u << (b.rb->gameObject()->layer() & 31);
  // Bullet puts a body's origin at its centre of mass, so com is added here and subtracted again
  // in WriteBack.
  btTransform pose(ToBt(rot), ToBt(pos + rot * com));
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  b.mass = -1.f;  // inertia follows the shape
  b.shapeDirty = false;
  world.addRigidBody(&body);
  b.inWorld = true;
  // Storing the opposite of the field makes ApplyBodySettings see a difference and take its
  // gravity branch.
  b.useGravity = !b.rb->useGravity;  // re-apply gravity after the add
  ApplyBodySettings(b);
  b.syncedVersion = t->changeVersion();
}

void PhysicsWorldImpl::TeleportBody(BodySlot& b) {
  Transform* t = b.transform;
  Quaternion rot = t->rotation();
  if (RejectNonFinite(IsFinite(t->position()) && IsFinite(rot), "a body's transform")) {
    // The version is stored although the pose is refused, so the same bad transform is not tried
    // again at each Sync; the body stays where it was.
    b.syncedVersion = t->changeVersion();
    return;
  }
  btTransform pose(ToBt(rot), ToBt(t->position() + rot * b.com));
  b.body->setWorldTransform(pose);
  // Both poses are set, otherwise Bullet would read the jump of a kinematic body as a very high
  // velocity.
  b.body->setInterpolationWorldTransform(pose);
  b.body->activate(true);
  if (b.inWorld) world.updateSingleAabb(b.body.get());
  b.syncedVersion = t->changeVersion();
}

void PhysicsWorldImpl::Sync(bool applyMoves) {
  // Copied and cleared before the loops, because ApplyBodySettings can set the mark again for the
  // next Sync.
  bool ownerCheck = topologyDirty;
  topologyDirty = false;
  // Colliders go first: they set the shapeDirty marks that the body loop below acts on.
  for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i], ownerCheck);
  for (auto& bp : bodies) {
    BodySlot& b = *bp;
    ApplyBodySettings(b);
    if (b.shapeDirty) {
      RebuildBody(b);
    } else if (b.transform->changeVersion() != b.syncedVersion) {
      TeleportBody(b);
    }
    // Only Step passes true; a Sync made for a query leaves requested moves waiting for the next
    // step.
    if (applyMoves && (b.hasMovePosition || b.hasMoveRotation)) {
      const btTransform cur = b.body->getWorldTransform();
      Quaternion rot = b.hasMoveRotation ? b.moveRotation.normalized() : FromBt(cur.getRotation());
      // A part that was not requested is filled in from the current pose, with com removed to get
      // from Bullet's origin to the transform's position.
      Vector3 pivot = b.hasMovePosition ? b.movePosition : FromBt(cur.getOrigin()) - FromBt(cur.getRotation()) * b.com;
      btTransform target(ToBt(rot), ToBt(pivot + rot * b.com));
      if (b.kinematic) {
        // The old interpolation pose stays: Bullet derives the velocity that pushes others.
        b.body->setWorldTransform(target);
      } else {
        // Turned in place; carried to the target by velocity, so that walls stop it.
        btTransform turned(target.getRotation(), cur.getOrigin());
        b.body->setWorldTransform(turned);
        b.body->setInterpolationWorldTransform(turned);
        if (b.hasMovePosition) {
          b.ownVelocity = FromBt(b.body->getLinearVelocity());
          b.restoreVelocity = true;
          ++carriedBodies;
          b.savedFriction = b.body->getFriction();
          b.body->setFriction(0.f);  // the move arrives in full; contacts still stop it
          // The velocity that covers the distance in exactly one step: 0.1 units at a step of 0.02
          // add 5 units per second.
          btVector3 travel = (target.getOrigin() - cur.getOrigin()) / fixedDt;
          b.body->setLinearVelocity(ToBt(b.ownVelocity) + travel);
          // Step replaces the solver's velocity with ownVelocity afterwards, so this step's
          // gravity and forces have to be added to it by hand.
          if (b.useGravity) b.ownVelocity += settings.gravity * fixedDt;
          b.ownVelocity += FromBt(b.body->getTotalForce() * b.body->getInvMass()) * fixedDt;  // AddForce of this step
        }
      }
      b.body->activate(true);
      b.hasMovePosition = b.hasMoveRotation = false;
      b.movedThisStep = true;
    }
  }
  // Emptied after the rebuilds, as in RemoveCollider, so that no body still uses a shape when it
  // is freed.
  retiredShapes.clear();
}

void PhysicsWorldImpl::SyncForQuery(bool force) {
  uint64_t frame = Time::frameCount();
  // Without force, a topology change or autoSyncTransforms, transforms are synced for queries once
  // per frame, so later moves in that frame are not seen.
  if (force || topologyDirty || frame != lastQuerySyncFrame || settings.autoSyncTransforms) {
    lastQuerySyncFrame = frame;
    Sync(false);
  }
  // Checked apart from the frame test, since a step may have moved bodies after the frame's first
  // query.
  if (aabbsStale) {
    world.updateAabbs();
    aabbsStale = false;
  }
}

// ---- step ----

void PhysicsWorldImpl::Step(float dt) {
  if (dt <= 0.f) return;
  if (dt != fixedDt) {
    fixedDt = dt;
    // The value -1 makes ApplyBodySettings, called by the Sync below, compute the damping again
    // for the new length.
    for (auto& b : bodies) b->drag = -1.f;  // damping is per step length
  }
  Sync(true);
  for (auto& b : bodies) b->preStepVelocity = FromBt(b->body->getLinearVelocity());
  // With zero substeps Bullet advances by exactly dt, without its own time accumulator.
  world.stepSimulation(dt, 0);
  // Kinematic velocities are derived inside the step: read them back for contact reports.
  for (auto& b : bodies)
    if (b->kinematic) b->preStepVelocity = FromBt(b->body->getLinearVelocity());
  WriteBack();
  aabbsStale = true;
  CollectContacts();
  if (carriedBodies == 0) return;
  carriedBodies = 0;
  for (auto& b : bodies)
    if (b->restoreVelocity) {
      b->restoreVelocity = false;
      // The carrying velocity was meant for this one step; the body goes on with its own, with
      // frozen axes kept at zero.
      b->body->setLinearVelocity(ToBt(b->ownVelocity) * b->body->getLinearFactor());
      b->body->setFriction(b->savedFriction);
    }
}

void PhysicsWorldImpl::WriteBack() {
  for (auto& bp : bodies) {
    BodySlot& b = *bp;
    if (!b.inWorld) continue;
    // Sleeping bodies are skipped, so their transforms keep their version. A kinematic body is
    // written only after a requested move, as its transform is otherwise the source.
    bool write = b.movedThisStep || (!b.kinematic && b.body->isActive());
    b.movedThisStep = false;
    if (!write) continue;
    const btTransform& tr = b.body->getWorldTransform();
    Quaternion rot = FromBt(tr.getRotation());
    Vector3 pos = FromBt(tr.getOrigin()) - rot * b.com;
    b.transform->SetPositionAndRotation(pos, rot);
    // Without this the next Sync would take the solver's own result for a move by code and
    // teleport the body.
    b.syncedVersion = b.transform->changeVersion();
    // Solid children moved with the body: that is not a move by code. Triggers catch up at the next sync.
    for (ColliderSlot* s : b.solids) s->syncedVersion = s->transform->changeVersion();
  }
}

}  // namespace engine
