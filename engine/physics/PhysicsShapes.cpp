// Building Bullet shapes and objects from colliders, placing them in the world, and the pair filter.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

// Floor for box half-extents and for sphere and capsule radii, so a zero size or scale still gives
// a shape with some volume.
constexpr float kMinExtent = 1e-3f;

// `cylinder` is the length between the cap centres, not the full height, which is cylinder + 2 *
// radius. Any direction but 0 and 2 gives the Y axis.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float cylinder, int direction) {
  switch (direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

// Wakes the dynamic bodies whose broadphase boxes meet the query box. Colliders with their own
// object are static or kinematic and are passed over.
struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (obj->getUserIndex() == kBodyObject && !obj->isStaticOrKinematicObject()) obj->activate(true);
    return true;
  }
};

// What the filter needs to know of one side of a broadphase pair.
struct Side {
  const BodySlot* owner = nullptr;
  bool trigger = false;
  uint32_t layers = 0;
};

// A body has one broadphase proxy for all its solids, so its layers come as a union; its triggers
// have objects of their own, hence `trigger` stays false for it. The mask on the layer keeps the
// shift within 0..31.
Side Describe(const btCollisionObject* o) {
  Side s;
  if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<const BodySlot*>(o->getUserPointer());
    s.owner = b;
    s.layers = b->layerBits;
  } else if (o->getUserIndex() == kColliderObject) {
    auto* c = static_cast<const ColliderSlot*>(o->getUserPointer());
    s.owner = c->owner;
    s.trigger = c->builtTrigger;
    s.layers = 1u << (c->layer & 31);
  }
  return s;
}

// Compound children meet by their own layers, as single colliders do.
bool ChildLayersMeet(const btCollisionShape* a, const btCollisionShape* b) {
  // BuildShape stores the slot in each shape's user pointer. A shape without one, or a pair from
  // two worlds, is let through.
  auto* ca = static_cast<const ColliderSlot*>(a->getUserPointer());
  auto* cb = static_cast<const ColliderSlot*>(b->getUserPointer());
  if (!ca || !cb || ca->world != cb->world || !ca->world) return true;
  return ca->world->settings.LayersCollide(ca->layer, cb->layer);
}

}  // namespace

// Bullet uses separate algorithms for a compound against a single shape and against another
// compound, each with its own hook, so both are set.
void InstallChildFilters() {
  gCompoundChildShapePairCallback = &ChildLayersMeet;
  gCompoundCompoundChildShapePairCallback = &ChildLayersMeet;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  if (!o0->getUserIndex() || !o1->getUserIndex()) return true;  // not ours (query objects)
  Side a = Describe(o0), b = Describe(o1);
  if (a.owner && a.owner == b.owner) return false;  // parts of one body
  if (!a.owner && !b.owner) return false;           // static meets static
  // One meeting pair of layers is enough here. A body with solids on layers 3 and 5 has mask 40
  // and passes if either meets the other side; ChildLayersMeet and CollectContacts then sort out
  // the single colliders.
  if (!settings_->AnyLayersCollide(a.layers, b.layers)) return false;
  if (a.trigger || b.trigger) return true;  // triggers report against any body, kinematic ones too
  // Solids collide when at least one side is dynamic.
  return (a.owner && a.owner->dynamic()) || (b.owner && b.owner->dynamic());
}

// Builds from `built`, `builtScale` and `builtForDynamic`, which must be up to date. The old shape
// is retired rather than freed because a body or its compound may still point at it until rebuilt.
// With unusable input `shape` stays null, and Place then adds nothing to the world.
void PhysicsWorldImpl::BuildShape(ColliderSlot& c) {
  if (c.shape) retiredShapes.push_back(std::move(c.shape));
  c.meshArray.reset();
  const ColliderShape& sh = c.built;
  Vector3 s = c.builtScale;
  if (RejectNonFinite(IsFinite(s) && IsFinite(sh.size) && IsFinite(sh.center) && std::isfinite(sh.radius) &&
                          std::isfinite(sh.height),
                      "a collider's size"))
    return;  // no shape until the numbers are sound
  switch (sh.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = AbsVec(Vector3::Scale(sh.size, s)) * 0.5f;
      half = Vector3::Max(half, Vector3(kMinExtent, kMinExtent, kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      float smallest = std::min({half.x, half.y, half.z});
      // The margin shrinks with thin boxes: a smallest half-extent of 0.5 gives the cap of 0.04,
      // one of 0.02 gives 0.005. Bullet takes a box's margin from the inside, so the outer size
      // stays the same.
      box->setMargin(std::min(0.04f, smallest * 0.25f));
      c.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 at scale (1, 2,
      // 3) becomes 1.5.
      float r = std::fabs(sh.radius) * std::max({s.x, s.y, s.z});
      c.shape = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
      break;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(sh.direction, 0, 2);
      float axisScale = s[axis];
      float radialScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float r = std::max(std::fabs(sh.radius) * radialScale, kMinExtent);
      // The height includes both caps. Radius 0.5 and height 2 leave a cylinder of 1; height 0.8
      // would leave -0.2, so it is clamped to 0 and the capsule becomes a sphere.
      float cylinder = std::max(0.f, std::fabs(sh.height) * axisScale - 2.f * r);
      c.shape = MakeCapsule(r, cylinder, axis);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      if (!sh.mesh || sh.mesh->vertices.empty()) break;
      const CollisionMesh& m = *sh.mesh;
      // A dynamic body cannot carry exact triangles: it collides as their hull.
      bool hull = sh.convex || c.builtForDynamic || m.triangleCount() == 0;
      if (hull) {
        auto h = std::make_unique<btConvexHullShape>();
        // `false` puts off the bounding box update, which is then done once after the last point.
        for (const Vector3& v : m.vertices) h->addPoint(ToBt(Vector3::Scale(v, s)), false);
        h->recalcLocalAabb();
        h->setMargin(0.01f);
        c.shape = std::move(h);
      } else {
        // Bullet's vertex array keeps pointers into these two vectors instead of copying them, so
        // they live in the slot and must not be resized while the shape is in use.
        c.meshVertices.clear();
        c.meshVertices.reserve(m.vertices.size() * 3);
        for (const Vector3& v : m.vertices) {
          Vector3 w = Vector3::Scale(v, s);
          c.meshVertices.insert(c.meshVertices.end(), {w.x, w.y, w.z});
        }
        c.meshIndices.clear();
        int nv = static_cast<int>(m.vertices.size());
        // An incomplete last triangle is dropped: 7 indices give 2 triangles.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
          int a = m.indices[i], b = m.indices[i + 1], d = m.indices[i + 2];
          if (a < 0 || b < 0 || d < 0 || a >= nv || b >= nv || d >= nv) continue;  // bad index: skip the triangle
          c.meshIndices.insert(c.meshIndices.end(), {a, b, d});
        }
        if (c.meshIndices.empty()) break;
        c.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), 3 * static_cast<int>(sizeof(int)), nv,
            c.meshVertices.data(), 3 * static_cast<int>(sizeof(float)));
        c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
      }
      break;
    }
  }
  if (c.shape) c.shape->setUserPointer(&c);
}

void PhysicsWorldImpl::RefreshLayerIndex() {
  if (!byLayerStale) return;
  for (auto& list : byLayer) list.clear();
  for (auto& c : colliders)
    if (c->placed && c->layer >= 0 && c->layer < 32) byLayer[c->layer].push_back(c.get());
  byLayerStale = false;
}

// Only the centre goes through the full transform, scale included; the shape itself was already
// built at world scale.
btTransform PhysicsWorldImpl::ColliderPose(const ColliderSlot& c) const {
  return btTransform(ToBt(c.transform->rotation()), ToBt(c.transform->TransformPoint(c.built.center)));
}

// Needs `shape`, `owner` and `builtTrigger` settled first, as they choose the route: an object of
// its own, or a place among the owner's solids that takes effect when the body is rebuilt. A
// collider without a shape still counts as placed.
void PhysicsWorldImpl::Place(ColliderSlot& c) {
  c.placed = true;
  byLayerStale = true;
  if (!c.shape) return;
  if (c.ownObject()) {
    if (!c.object) {
      c.object = std::make_unique<btCollisionObject>();
      c.object->setUserIndex(kColliderObject);
      c.object->setUserPointer(&c);
    }
    c.object->setCollisionShape(c.shape.get());
    c.object->setFriction(c.collider->friction);
    c.object->setRestitution(c.collider->bounciness);
    int flags = 0;
    if (c.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.owner) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      // Keeps the trigger active, so it is still tested against sleeping bodies; Bullet skips
      // pairs in which neither side is active.
      c.object->forceActivationState(DISABLE_DEACTIVATION);
      c.owner->triggers.push_back(&c);
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      // Static objects sleep: pairs with sleeping bodies keep their last contacts instead of being re-tested.
      c.object->forceActivationState(ISLAND_SLEEPING);
    }
    c.object->setCollisionFlags(flags);
    btTransform pose = ColliderPose(c);
    // The pose is set before the object is added, because adding computes its broadphase box from
    // it.
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    world.addCollisionObject(c.object.get());
    c.objectInWorld = true;
    if (!c.owner) WakeBodiesNear(*c.object);
  } else if (c.owner) {
    c.owner->solids.push_back(&c);
    c.owner->shapeDirty = true;
  }
}

// Call this before changing `owner` or `builtTrigger`: they pick the list the collider is taken
// from. The Bullet object is kept for the next Place. A collider placed without a shape is in no
// list, which the search allows for.
void PhysicsWorldImpl::Unplace(ColliderSlot& c) {
  if (c.objectInWorld) {
    if (!c.owner) WakeBodiesNear(*c.object);
    world.removeCollisionObject(c.object.get());
    c.objectInWorld = false;
  }
  if (c.owner) {
    auto& list = c.ownObject() ? c.owner->triggers : c.owner->solids;
    auto it = std::find(list.begin(), list.end(), &c);
    if (it != list.end()) {
      list.erase(it);
      if (!c.ownObject()) c.owner->shapeDirty = true;
    }
  }
  c.placed = false;
  byLayerStale = true;
}

void PhysicsWorldImpl::UpdateOwnObjectPose(ColliderSlot& c) {
  if (!c.objectInWorld) return;
  if (RejectNonFinite(IsFinite(c.transform->position()) && IsFinite(c.transform->rotation()), "a collider's transform"))
    return;
  bool wake = !c.owner;
  // Bodies are woken at the old pose and again at the new one: those that rested on the collider
  // have to fall, and those it moves into have to react.
  if (wake) WakeBodiesNear(*c.object);
  btTransform pose = ColliderPose(c);
  c.object->setWorldTransform(pose);
  c.object->setInterpolationWorldTransform(pose);
  world.updateSingleAabb(c.object.get());
  if (wake) WakeBodiesNear(*c.object);
}

// Needs an object with a shape. The padding also reaches bodies resting just beside it; since only
// boxes are compared, a body that does not touch may wake too.
void PhysicsWorldImpl::WakeBodiesNear(const btCollisionObject& obj) {
  btVector3 lo, hi;
  obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
  btVector3 pad(0.05f, 0.05f, 0.05f);
  WakeCallback cb;
  broadphase.aabbTest(lo - pad, hi + pad, cb);
}

ColliderSlot* PhysicsWorldImpl::ColliderFor(const btCollisionObject* obj, int childIndex) const {
  if (!obj) return nullptr;
  if (obj->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(obj->getUserPointer());
  if (obj->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodySlot*>(obj->getUserPointer());
  if (b->solids.empty()) return nullptr;
  // Without several children the index does not select a collider, so the first solid with a shape
  // is the answer.
  if (b->direct || b->solids.size() == 1) {
    for (ColliderSlot* s : b->solids)
      if (s->shape) return s;
    return nullptr;
  }
  // Compound children are in the order of `solids`, so the contact's index selects the collider
  // directly; an index out of range falls back to the first.
  if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[static_cast<size_t>(childIndex)];
  return b->solids.front();
}

}  // namespace engine
