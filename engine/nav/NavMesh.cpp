/*
 * Answers navigation queries by fetching the current mesh from the navigation service on each call
 * and forwarding to it, so no mesh pointer is kept between calls.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationService.h"

namespace engine {

const NavMeshData* NavMesh::data() {
  NavigationService* nav = NavigationService::Find();
  return nav ? nav->navMesh() : nullptr;
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance) {
  hit = {};
  const NavMeshData* mesh = data();
  return mesh && mesh->SamplePosition(sourcePosition, maxDistance, hit);
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshPath& path) {
  // Emptied before the lookup, so a path reused from an earlier call cannot keep old corners when
  // there is no mesh.
  path.ClearCorners();
  const NavMeshData* mesh = data();
  return mesh && mesh->CalculatePath(sourcePosition, targetPosition, path);
}

bool NavMesh::Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit) {
  hit = {};
  const NavMeshData* mesh = data();
  return mesh && mesh->Raycast(sourcePosition, targetPosition, hit);
}

}  // namespace engine
