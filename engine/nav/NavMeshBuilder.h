// Bakes a navigation mesh (single Detour tile) from static geometry or a list of boxes, and says how long it took.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

struct NavMeshBuildResult {
  std::unique_ptr<NavMeshData> navMesh;  // null when the bake failed
  std::string error;                     // why it failed
  double milliseconds = 0.0;             // wall time of the whole bake
  int polygonCount = 0;
  explicit operator bool() const { return navMesh != nullptr; }
};

class NavMeshBuilder {
 public:
  static NavMeshBuildResult Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
  static NavMeshBuildResult Build(const std::vector<NavMeshBox>& boxes, const NavMeshBuildSettings& settings = {});
};

}  // namespace engine
