/*
 * Answers ray, sphere sweep and sphere overlap queries against the Bullet world and changes its
 * global settings. The public casts all go through Cast, which syncs the world, lets a Bullet
 * callback gather hits through a QueryFilter, then sorts them and turns them into RaycastHits.
 * Overlaps go through OverlapSlots, which first collects objects by bounding box, then tests
 * boxes, spheres and capsules with plain arithmetic and leaves other shapes to Bullet. Overlap
 * queries share scratch lists held in the world, so each one overwrites the last one's results.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Rays longer than this are cut: Bullet works in fractions of the segment.
constexpr float kLongest = 1e5f;

struct QueryFilter {
  const PhysicsWorldImpl& world;
  LayerMask mask;
  bool triggers;

  // Takes a null slot as a refusal, so callers can pass on a failed lookup unchecked. The trigger
  // test uses the state the collider was built with.
  bool Accept(const ColliderSlot* c) const {
    return c && (!c->builtTrigger || triggers) && mask.Contains(c->layer);
  }
  // Object level: a body's children are filtered one by one as they are hit.
  bool MayMatch(const btBroadphaseProxy* proxy) const {
    // The user index tells what the user pointer holds: a ColliderSlot for kColliderObject, a
    // BodySlot for kBodyObject. It has to be checked before the cast.
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderObject) return Accept(static_cast<const ColliderSlot*>(o->getUserPointer()));
    return o->getUserIndex() == kBodyObject;
  }
  ColliderSlot* Hit(const btCollisionObject* o, int child) const {
    ColliderSlot* c = world.ColliderFor(o, child);
    return Accept(c) ? c : nullptr;
  }
};

bool UseTriggers(QueryTriggerInteraction q, const PhysicsSettings& s) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && s.queriesHitTriggers);
}

// A collider owned by a body reports the body's transform, not its own, so a hit on a child object
// leads to the object that carries the Rigidbody.
RaycastHit MakeHit(const ColliderSlot* c, const Vector3& point, const Vector3& normal, float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.collider = c->collider;
  h.rigidbody = c->owner ? c->owner->rb : nullptr;
  h.transform = h.rigidbody ? h.rigidbody->transform() : c->collider->transform();
  return h;
}

// `fraction` is the position along the cast segment from 0 to 1. Cast multiplies it by the segment
// length to get a distance.
struct Found {
  ColliderSlot* collider;
  float fraction;
  Vector3 point, normal;
};

// Keeps the nearest hit, or the nearest hit of every collider.
struct Hits {
  bool all;
  std::vector<Found> list;
  // In nearest mode the list holds one entry at most, and a tie keeps the earlier one: after 0.4,
  // another 0.4 is refused and 0.2 replaces it. In all mode each collider has one entry, which
  // moves to a smaller fraction when one arrives, as happens when several triangles of a mesh are
  // hit.
  bool Add(ColliderSlot* c, float fraction, const Vector3& point, const Vector3& normal) {
    if (!all) {
      if (!list.empty() && list[0].fraction <= fraction) return false;
      list.assign(1, {c, fraction, point, normal});
      return true;
    }
    for (auto& f : list)
      if (f.collider == c) {
        if (fraction < f.fraction) f = {c, fraction, point, normal};
        return true;
      }
    list.push_back({c, fraction, point, normal});
    return true;
  }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const QueryFilter& f, bool all, const btVector3& from, const btVector3& to)
      : filter(f), hits{all, {}}, from(from), to(to) {}
  const QueryFilter& filter;
  Hits hits;
  btVector3 from, to;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayMatch(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a hit on a plain child of a compound, Bullet puts the child's number in m_triangleIndex.
    // A lone primitive comes without shape info and gives -1.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* c = filter.Hit(r.m_collisionObject, child);
    // A refused hit must not shorten the ray in nearest mode, or it would hide an accepted
    // collider behind it. Returning the unchanged closest fraction keeps the search open.
    if (!c) return hits.all ? r.m_hitFraction : m_closestHitFraction;
    // Bullet may give the normal in the object's space. Only the rotation part of the transform
    // applies to a direction.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btVector3 p = from.lerp(to, r.m_hitFraction);
    hits.Add(c, r.m_hitFraction, FromBt(p), FromBt(n.normalized()));
    m_collisionObject = r.m_collisionObject;
    // Narrowing the fraction lets Bullet skip whatever lies farther away. In all mode it stays at
    // its starting value, so that colliders behind this one are still reported.
    if (!hits.all) m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const QueryFilter& f, bool all) : filter(f), hits{all, {}} {}
  const QueryFilter& filter;
  Hits hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayMatch(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // A shape the sphere already overlaps at the start is not a hit of the sweep.
    if (r.m_hitFraction <= 0.f) return m_closestHitFraction;
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* c = filter.Hit(r.m_hitCollisionObject, child);
    if (!c) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, m_hitPointLocal comes from Bullet's sweep in world space, so it is used
    // without a transform.
    hits.Add(c, r.m_hitFraction, FromBt(r.m_hitPointLocal), FromBt(n.normalized()));
    if (!hits.all) m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const QueryFilter& f, const btCollisionObject* q) : filter(f), query(q) {}
  const QueryFilter& filter;
  const btCollisionObject* query;
  std::vector<ColliderSlot*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayMatch(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0.f) return 0;  // near, not touching
    // Bullet may pass the pair in either order, so the query sphere is recognised by its address.
    // The child index must then come from the same side as the other object.
    bool queryFirst = w0->getCollisionObject() == query;
    ColliderSlot* c = filter.Hit(queryFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                 queryFirst ? index1 : index0);
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

// Objects whose boxes meet the query's, filtered by layer as the broadphase finds them.
struct AabbCollect : btBroadphaseAabbCallback {
  AabbCollect(const QueryFilter& f, std::vector<const btCollisionObject*>& out) : filter(f), objects(out) {}
  const QueryFilter& filter;
  std::vector<const btCollisionObject*>& objects;
  bool process(const btBroadphaseProxy* proxy) override {
    if (filter.MayMatch(proxy)) objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// The objects holding the colliders of `filter`'s layers whose broadphase boxes meet [lo, hi], when those
// colliders are few: the same objects the broadphase would hand on (its leaves' boxes, tested the same way),
// without walking it through a crowd on other layers. False when there are too many to be worth it.
bool CollectFew(PhysicsWorldImpl& w, const btVector3& lo, const btVector3& hi, const QueryFilter& filter,
                std::vector<const btCollisionObject*>& out) {
  constexpr size_t kFew = 16;
  // The per-layer lists have to be current before they are counted and walked.
  w.RefreshLayerIndex();
  size_t count = 0;
  // The count runs across all layers of the mask: 10 colliders on one and 7 on another make 17,
  // above the limit of 16. `out` is still empty at that point, so the caller can fill it from the
  // broadphase instead.
  for (int l = 0; l < 32; ++l)
    if (filter.mask.Contains(l) && (count += w.byLayer[l].size()) > kFew) return false;
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  for (int l = 0; l < 32; ++l) {
    if (!filter.mask.Contains(l)) continue;
    for (ColliderSlot* s : w.byLayer[l]) {
      if (!s->shape || !filter.Accept(s)) continue;
      // A collider either has a collision object of its own or is part of its owner's body. In
      // both cases an object that is not in the world yields null and is skipped.
      const btCollisionObject* o = s->ownObject() ? (s->objectInWorld ? s->object.get() : nullptr)
                                                  : (s->owner && s->owner->inWorld ? s->owner->body.get() : nullptr);
      if (!o) continue;
      auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
      if (!proxy || !proxy->leaf || !Intersect(proxy->leaf->volume, box)) continue;
      // Several colliders can share one body, which must be listed once because OverlapSlots walks
      // all of its solids.
      if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
  }
  return true;
}

// Does a sphere touch a primitive shape placed at `pose`? Meshes are left to Bullet (-1).
int SphereTouches(const btCollisionShape& shape, const btTransform& pose, const btVector3& c, float r) {
  // In the shape's own space a box is aligned with the axes and a capsule lies along a single one,
  // so clamping coordinates finds the nearest point.
  btVector3 local = pose.invXform(c);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      btVector3 q(btClamped(local.x(), -h.x(), h.x()), btClamped(local.y(), -h.y(), h.y()),
                  btClamped(local.z(), -h.z(), h.z()));
      // Touching counts. With half extents of 1, a centre at (3, 0, 0) has its nearest point at
      // (1, 0, 0); the squared distance 4 equals r * r for a radius of 2, so the result is 1.
      return (q - local).length2() <= r * r;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      float R = static_cast<const btSphereShape&>(shape).getRadius() + r;
      return local.length2() <= R * R;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      int axis = cap.getUpAxis();
      float half = cap.getHalfHeight();
      btVector3 q = local;
      // Clamping only the long axis gives the nearest point on the segment between the cap
      // centres. The capsule is then a sphere around that point.
      q[axis] = btClamped(local[axis], -half, half);
      float R = cap.getRadius() + r;
      return (q - local).length2() <= R * R;
    }
    default: return -1;
  }
}

// Every collider touching the sphere, in registration order, into `found` (cleared first).
void OverlapSlots(PhysicsWorldImpl& w, const Vector3& center, float radius, const QueryFilter& filter,
                  std::vector<ColliderSlot*>& found) {
  // A negative radius becomes 0, which turns the query into a point test.
  float r = std::max(radius, 0.f);
  btVector3 c = ToBt(center), ext(r, r, r);
  auto& scratch = w.overlapScratch;
  scratch.near.clear();
  scratch.exact.clear();  // meshes: asked of Bullet
  found.clear();
  if (!CollectFew(w, c - ext, c + ext, filter, scratch.near)) {
    AabbCollect near(filter, scratch.near);
    w.broadphase.aabbTest(c - ext, c + ext, near);
  }
  auto& exact = scratch.exact;
  auto test = [&](ColliderSlot* s, const btTransform& pose, const btCollisionObject* obj) {
    // The filter is applied again here because a body passes the object-level check whatever
    // layers its colliders are on.
    if (!s->shape || !filter.Accept(s)) return;
    int t = SphereTouches(*s->shape, pose, c, r);
    if (t < 0) {
      // One contact test covers the whole object, so a body with several meshes is queued once.
      if (std::find(exact.begin(), exact.end(), obj) == exact.end()) exact.push_back(obj);
    } else if (t) {
      found.push_back(s);
    }
  };
  for (const btCollisionObject* o : scratch.near) {
    if (o->getUserIndex() == kColliderObject) {
      test(static_cast<ColliderSlot*>(o->getUserPointer()), o->getWorldTransform(), o);
    } else if (o->getUserIndex() == kBodyObject) {
      auto* b = static_cast<BodySlot*>(o->getUserPointer());
      for (size_t i = 0; i < b->solids.size(); ++i) {
        btTransform pose = o->getWorldTransform();
        // solids[i] matches child i of the compound, and the child's pose is relative to the body.
        // Without a compound the shape sits at the body's own pose.
        if (b->compound) pose = pose * b->compound->getChildTransform(static_cast<int>(i));
        test(b->solids[i], pose, o);
      }
    }
  }
  if (!exact.empty()) {
    // The contact test gets a sphere of at least 1e-4, so a radius of 0 still has some extent. The
    // query object lives on the stack and is never added to the world.
    btSphereShape sphere(std::max(r, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
    OverlapCallback cb(filter, &query);
    for (const btCollisionObject* o : exact) w.world.contactPairTest(&query, const_cast<btCollisionObject*>(o), cb);
    for (ColliderSlot* s : cb.found)
      if (s->shape && SphereTouches(*s->shape, btTransform::getIdentity(), c, r) < 0) found.push_back(s);
  }
  // Sorting by seq makes the order independent of how the broadphase found the objects, and places
  // repeats side by side as std::unique needs.
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

std::vector<RaycastHit> Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                             LayerMask mask, QueryTriggerInteraction q, bool sphere, bool all) {
  std::vector<RaycastHit> out;
  float len = direction.magnitude();
  // Written as a negated comparison so that a NaN distance is refused too. Infinity passes and is
  // cut to kLongest below.
  if (len < 1e-8f || !(maxDistance >= 0.f) || !IsFinite(origin) || !std::isfinite(len) || !std::isfinite(radius))
    return out;
  PhysicsWorldImpl& w = CurrentPhysics();
  w.SyncForQuery();
  Vector3 dir = direction / len;
  float dist = std::min(maxDistance, kLongest);
  QueryFilter filter{w, mask, UseTriggers(q, w.settings)};
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  Hits hits{all, {}};
  std::vector<ColliderSlot*> startInside;
  if (sphere) {
    // The sweep drops shapes it overlaps at the start, so all mode collects them separately.
    // Nearest mode leaves them out.
    if (all) OverlapSlots(w, origin, radius, filter, startInside);
    btSphereShape shape(std::max(radius, 1e-4f));
    SweepCallback cb(filter, all);
    w.world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), cb, 0.f);
    hits = std::move(cb.hits);
  } else {
    RayCallback cb(filter, all, from, to);
    w.world.rayTest(from, to, cb);
    hits = std::move(cb.hits);
  }
  for (ColliderSlot* c : startInside) out.push_back(MakeHit(c, origin, -dir, 0.f));
  std::sort(hits.list.begin(), hits.list.end(), [](const Found& a, const Found& b) {
    // Equal fractions fall back to seq, so the order of simultaneous hits does not depend on
    // Bullet's traversal.
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->seq < b.collider->seq;
  });
  for (const Found& f : hits.list) {
    // A collider overlapped at the start may be hit again further on, for example at another
    // triangle of a mesh. It was already reported with distance 0.
    if (std::find(startInside.begin(), startInside.end(), f.collider) != startInside.end()) continue;
    // A fraction of 0.25 on a cast of 40 units gives a distance of 10.
    out.push_back(MakeHit(f.collider, f.point, f.normal, f.fraction * dist));
  }
  return out;
}

}  // namespace

LayerMask Physics::DefaultRaycastLayers() {
  // A negative index means no layer has that name, and then nothing is excluded. For index 2 the
  // mask is every bit except bit 2.
  int ignore = LayerMask::NameToLayer("IgnoreRaycast");
  return ignore >= 0 ? LayerMask(~(1 << ignore)) : LayerMask::Everything();
}

Vector3 Physics::gravity() { return CurrentPhysics().settings.gravity; }

void Physics::setGravity(const Vector3& g) {
  if (RejectNonFinite(IsFinite(g), "gravity")) return;
  PhysicsSettings s = CurrentPhysics().settings;
  s.gravity = g;
  PhysicsWorld& w = PhysicsWorld::Get();
  w.impl().settings = s;
  w.impl().world.setGravity(ToBt(g));
  // Bullet's world gravity does not reach sleeping bodies, so each body that uses gravity is set
  // here and woken. Otherwise one at rest would stay where it is after gravity changes.
  for (auto& b : w.impl().bodies)
    if (b->useGravity && !b->kinematic) {
      b->body->setGravity(ToBt(g));
      b->body->activate(true);
    }
}

bool Physics::queriesHitTriggers() { return CurrentPhysics().settings.queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool on) { CurrentPhysics().settings.queriesHitTriggers = on; }
bool Physics::autoSyncTransforms() { return CurrentPhysics().settings.autoSyncTransforms; }
void Physics::setAutoSyncTransforms(bool on) { CurrentPhysics().settings.autoSyncTransforms = on; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorldImpl& w = CurrentPhysics();
  // The matrix stores "collide", the opposite of `ignore`. An unchanged setting returns early and
  // spares the refresh of every pair.
  if (w.settings.LayersCollide(layer1, layer2) == !ignore) return;
  w.settings.SetLayersCollide(layer1, layer2, !ignore);
  w.RefreshAllPairs();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return !CurrentPhysics().settings.LayersCollide(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
  auto hits = Cast(origin, 0.f, direction, maxDistance, mask, triggers, false, false);
  if (hits.empty()) return false;
  // On a miss `hit` keeps its old contents, so callers must check the return value first.
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggerInteraction triggers) {
  return Cast(origin, 0.f, direction, maxDistance, mask, triggers, false, true);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                         float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  auto hits = Cast(origin, radius, direction, maxDistance, mask, triggers, true, false);
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return Cast(origin, radius, direction, maxDistance, mask, triggers, true, true);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorldImpl& w = CurrentPhysics();
  std::vector<Collider*> out;
  if (!IsFinite(center) || !std::isfinite(radius)) return out;
  w.SyncForQuery();
  QueryFilter filter{w, mask, UseTriggers(triggers, w.settings)};
  OverlapSlots(w, center, radius, filter, w.overlapScratch.found);
  // The results are copied out because the next overlap query reuses the scratch list.
  for (ColliderSlot* c : w.overlapScratch.found) out.push_back(c->collider);
  return out;
}

bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
  PhysicsWorldImpl& w = CurrentPhysics();
  if (!IsFinite(center) || !std::isfinite(radius)) return false;
  w.SyncForQuery();
  QueryFilter filter{w, mask, UseTriggers(triggers, w.settings)};
  OverlapSlots(w, center, radius, filter, w.overlapScratch.found);
  // Runs the full overlap search and looks only at whether anything was found, so it agrees with
  // OverlapSphere for the same mask and trigger choice.
  return !w.overlapScratch.found.empty();
}

void Physics::SyncTransforms() { CurrentPhysics().SyncForQuery(true); }

}  // namespace engine
