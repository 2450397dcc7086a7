// Queries on the current runtime's navigation mesh (baked first if a surface changed). Without a mesh every query
// answers false with its result cleared.
#pragma once
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMeshData;

class NavMesh {
 public:
  // The mesh point nearest `sourcePosition` within `maxDistance`.
  [[nodiscard]] static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance);
  // The corners of the shortest path between the mesh points nearest the two positions. A partial path (true,
  // status PathPartial) ends as close as the mesh allows.
  [[nodiscard]] static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshPath& path);
  // Walks the mesh in a straight line; true when a border stops it before `targetPosition` (hit says where).
  [[nodiscard]] static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit);
  // The mesh itself (null when none), for drawing and tools.
  static const NavMeshData* data();
};

}  // namespace engine
