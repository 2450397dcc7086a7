// Inside the physics room only: the Bullet objects behind colliders and bodies, and the world's state.
// Never include this from outside engine/physics (it pulls in Bullet).
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline Vector3 AbsVec(const Vector3& v) { return {v.x < 0 ? -v.x : v.x, v.y < 0 ? -v.y : v.y, v.z < 0 ? -v.z : v.z}; }

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct BodySlot;

struct PhysicsWorldImpl;

struct ColliderSlot {
  PhysicsWorldImpl* world = nullptr;
  Collider* collider = nullptr;
  std::shared_ptr<ObjectHandle> handle;
  Transform* transform = nullptr;
  uint64_t seq = 0;    // registration order
  size_t index = 0;    // in the world's list
  BodySlot* owner = nullptr;
  bool placed = false;  // built and in the world (own object or child of its owner)

  // What the Bullet shape was built from.
  ColliderShape built;
  Vector3 builtScale{1, 1, 1};
  bool builtTrigger = false;
  bool builtForDynamic = false;
  int layer = 0;
  uint64_t syncedVersion = 0;
  std::vector<Transform*> ancestors;  // as last seen: a move that keeps them cannot change the owner

  std::unique_ptr<btCollisionShape> shape;  // null: nothing to collide with (a mesh collider without mesh)
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<float> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btCollisionObject> object;  // static solids and every trigger
  bool objectInWorld = false;
  // Pose of the shape in its owner's frame (object pivot, world units), when it is a solid child.
  Vector3 relPosition;
  Quaternion relRotation;
  int pairCount = 0;
  // The behaviours that hear this collider's contacts on its own object [0] and on its body's object [1], with
  // their component indices: good while that object's subtreeVersion stays (it grows with every component added
  // or removed), so that a delivery need not search the components again.
  struct Listeners {
    const GameObject* object = nullptr;
    uint64_t version = 0;
    std::vector<std::pair<uint32_t, Behaviour*>> list;
  } listeners[2];

  bool ownObject() const { return builtTrigger || owner == nullptr; }
};

struct BodySlot {
  Rigidbody* rb = nullptr;
  std::shared_ptr<ObjectHandle> handle;
  Transform* transform = nullptr;
  uint64_t seq = 0;
  size_t index = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::vector<ColliderSlot*> solids;    // compound children in order
  std::vector<ColliderSlot*> triggers;  // their own objects follow the body
  Vector3 com;  // centre of mass in the object's frame (world units)
  bool inWorld = false;
  bool shapeDirty = true;
  bool direct = false;  // the single solid's shape is used without a compound

  // Settings as applied to Bullet.
  float mass = -1.f, drag = -1.f, angularDrag = -1.f;
  bool useGravity = true, kinematic = false;
  int constraints = -1;
  int layer = 0;          // of the body's object
  uint32_t layerBits = 0;  // layers of its solids (its own layer without any): what the broadphase pairs
  uint64_t syncedVersion = 0;

  bool settingsApplied = false;
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  bool movedThisStep = false;
  // A dynamic body moved by MovePosition travels by velocity through the step; afterwards it gets back its
  // own velocity, less what pushed into its contacts.
  bool restoreVelocity = false;
  Vector3 ownVelocity;
  float savedFriction = 0.f;  // friction is off while a move carries the body
  Vector3 preStepVelocity;

  bool dynamic() const { return !kinematic; }
};

// A touching pair of colliders, keyed by registration order (lo < hi). The events of a step point at it and
// see `alive` turn false when the pair ends before they are delivered; an ended pair's slot keeps its state
// until the next step's collection, so an Exit can still read it.
using PairKey = std::pair<uint64_t, uint64_t>;
struct PairState {
  Ref<Collider> lo, hi;
  Ref<Rigidbody> loBody, hiBody;
  // The bodies (BodySlot::seq, 0 for none) that loBody and hiBody were taken from: while a side's body is the
  // same registration its reference stays as it is, with no visit to the body nor to its handle.
  uint64_t loBodySeq = ~0ull, hiBodySeq = ~0ull;
  bool trigger = false;
  bool alive = true;
  uint32_t firstStamp = 0, lastStamp = 0;
  // As seen from `lo`: points on hi's surface, normals from hi towards lo.
  std::vector<ContactPoint> contacts;
  Vector3 impulse;           // on lo
  Vector3 relativeVelocity;  // hi's velocity minus lo's
};

struct ContactEvent {
  enum Kind { Exit, Enter, Stay } kind;
  PairState* pair;
};

// Touching pairs sorted by key (events go out in key order), each naming its slot in a pool that is reused:
// no allocation per pair once the pool and the list have grown.
struct PairEntry {
  PairKey key;
  uint32_t slot;
  bool operator<(const PairKey& k) const { return key < k; }
};

class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsSettings* s) : settings_(s) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

 private:
  const PhysicsSettings* settings_;
};

struct PhysicsWorldImpl {
  PhysicsWorldImpl();
  ~PhysicsWorldImpl();

  PhysicsSettings settings;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter{&settings};

  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::vector<std::unique_ptr<BodySlot>> bodies;
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;  // freed once bodies are rebuilt
  uint64_t nextSeq = 1;
  // Scratch lists of the overlap queries, kept so that a query allocates nothing once they have grown.
  struct OverlapScratch {
    std::vector<const btCollisionObject*> near, exact;
    std::vector<ColliderSlot*> found;
  } overlapScratch;
  // Placed colliders by layer, made again after any is placed, unplaced or moved to another layer: a sphere
  // query for a sparse layer (the player's) tests those few instead of walking the crowd in the broadphase.
  std::vector<ColliderSlot*> byLayer[32];
  bool byLayerStale = true;
  void RefreshLayerIndex();
  bool topologyDirty = false;
  bool aabbsStale = false;
  uint64_t lastQuerySyncFrame = ~0ull;
  uint64_t stepsSinceQuerySync = 0;
  float fixedDt = 0.02f;
  int carriedBodies = 0;  // dynamic bodies a MovePosition carries through this step (restoreVelocity)

  std::vector<PairEntry> pairs;
  std::deque<PairState> pairPool;    // stable addresses
  std::vector<uint32_t> freePairs;   // ready for reuse
  std::vector<uint32_t> endedPairs;  // still readable by this step's events
  uint32_t NewPair();
  void EndPair(uint32_t slot);
  int deliveryDepth = 0;
  std::deque<Collision> scratch;  // one per nesting level of deliveries (stable addresses)
  uint32_t stamp = 0;
  std::vector<ContactEvent> events;
  Scene* unloading = nullptr;

  // Registration (from component enable/disable).
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);

  // Transforms and fields to Bullet. `applyMoves`: consume pending MovePosition/MoveRotation.
  void Sync(bool applyMoves);
  void SyncForQuery(bool force = false);
  void SyncCollider(ColliderSlot& c, bool ownerCheck);
  void ApplyBodySettings(BodySlot& b);
  void RebuildBody(BodySlot& b);
  void TeleportBody(BodySlot& b);
  void Step(float dt);
  void WriteBack();
  void CollectContacts();
  void Dispatch();
  void DeliverSide(const ContactEvent& e, bool loSide);
  static void FindListeners(ColliderSlot::Listeners& known, const GameObject& go);
  void RefreshAllPairs();

  // Helpers.
  void Place(ColliderSlot& c);
  void Unplace(ColliderSlot& c);
  void BuildShape(ColliderSlot& c);
  btTransform ColliderPose(const ColliderSlot& c) const;
  void UpdateOwnObjectPose(ColliderSlot& c);
  void WakeBodiesNear(const btCollisionObject& obj);
  ColliderSlot* ColliderFor(const btCollisionObject* obj, int childIndex) const;
  BodySlot* FindOwner(const Collider* c) const;
  bool AncestorsChanged(ColliderSlot& c) const;
  void EraseColliderPairs(ColliderSlot& c, std::vector<ContactEvent>* exits);
  bool InUnloadingScene(const Collider* c) const;
};

// A value from game code that would poison the solver: logged once per kind, then ignored.
bool RejectNonFinite(bool finite, const char* what);

// Filters compound children by their colliders' layers (a process-wide Bullet hook; each shape knows its world).
void InstallChildFilters();

// The current runtime's world internals (created on first use).
PhysicsWorldImpl& CurrentPhysics();
PhysicsWorldImpl* FindCurrentPhysics();

}  // namespace engine
