// A path over the navigation mesh as the corners to walk through, start and end included.
#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
  PathComplete,  // reaches the requested end
  PathPartial,   // ends at the mesh point closest to an unreachable end
  PathInvalid,   // no path: start or end not near the mesh
};

struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  // Sum of the corner-to-corner distances.
  float length() const {
    float d = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) d += Vector3::Distance(corners[i - 1], corners[i]);
    return d;
  }
};

}  // namespace engine
