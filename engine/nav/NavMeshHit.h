// Result of a point or ray query on the navigation mesh.
#pragma once
#include "engine/math/Vector3.h"

namespace engine {

struct NavMeshHit {
  Vector3 position;  // the point found on the mesh (a ray query: where it stopped)
  Vector3 normal;    // a ray query that hit a border: the border's normal, horizontal
  float distance = 0.f;  // from the query point to `position`
  bool hit = false;
};

}  // namespace engine
