// Private to engine/nav: the Detour objects behind NavMeshData. No header outside engine/nav includes this.
#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMeshData.h"

namespace engine {

// Polygon flag set on every walkable polygon; the default filter accepts it.
inline constexpr unsigned short kNavPolyWalk = 0x01;

struct NavMeshData::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;  // single-threaded: shared by queries and crowds on this mesh
  dtQueryFilter filter;
  NavMeshBuildSettings settings;
  Vector3 extents;
  Bounds bounds;
  int polygons = 0;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  // Nearest polygon and point to `p` inside the box of half size `halfExtents`; 0 when none.
  dtPolyRef Nearest(const Vector3& p, const Vector3& halfExtents, float* nearest) const {
    const float c[3] = {p.x, p.y, p.z};
    const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(c, e, &filter, &ref, nearest))) return 0;
    return ref;
  }
};

inline Vector3 ToVector3(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace engine
