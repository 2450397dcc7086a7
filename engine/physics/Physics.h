// Queries and settings of the current runtime's physics world: rays, sphere casts, overlaps, gravity, layers.
//
// Masks select layers (LayerMask::GetMask({"Enemy"})). Triggers are hit when `triggers` is Collide, or when
// it is UseGlobal and queriesHitTriggers is on (the default). Queries see every collider enabled so far and
// every transform as of the last physics step or the first query of the frame; SyncTransforms() (or
// autoSyncTransforms) makes them see transforms moved since.
#pragma once
#include <limits>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Every layer but "IgnoreRaycast".
  static LayerMask DefaultRaycastLayers();
  static LayerMask AllLayers() { return LayerMask::Everything(); }

  static Vector3 gravity();
  static void setGravity(const Vector3& g);
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool on);
  static bool autoSyncTransforms();
  static void setAutoSyncTransforms(bool on);

  // Collision matrix: whether solids and triggers of the two layers meet. Starts from settings/physics.json.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Closest hit along the ray within maxDistance; `hit` may be null.
  [[nodiscard]] static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                      float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray crosses (one hit each, its first), nearest first.
  [[nodiscard]] static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers(),
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along the ray: the first collider it touches. Colliders the sphere overlaps at the start
  // are not reported.
  [[nodiscard]] static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit = nullptr,
                         float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers(),
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the swept sphere touches, nearest first; those overlapping at the start come first with
  // distance 0, point at the origin and normal against the direction.
  [[nodiscard]] static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers(),
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere, in the order they were enabled.
  [[nodiscard]] static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask = AllLayers(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static bool CheckSphere(const Vector3& center, float radius, LayerMask mask = DefaultRaycastLayers(),
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Applies transforms moved by code to the world now.
  static void SyncTransforms();
};

}  // namespace engine
