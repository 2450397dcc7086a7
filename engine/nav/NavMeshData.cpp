/*
 * Answers nearest-point, path and ray queries on a baked mesh by calling Detour through the Impl,
 * which holds the mesh, query, filter and search extents. Each query first snaps its start to a
 * polygon with Impl::Nearest; a null reference means that no mesh is near, and the query returns
 * false. Outputs are cleared before the search, so a failed call leaves no old result behind.
 */
#include "engine/nav/NavMeshData.h"

#include <cfloat>

#include "engine/nav/NavMeshInternal.h"

namespace engine {
namespace {
// Sizes the stack arrays below and so limits the polygons and corners a single query can return.
constexpr int kMaxPathPolys = 1024;
}

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here rather than in the header, where Impl is only declared and unique_ptr could not
// destroy it. A moved-from object has a null impl_, so its other methods must not be called.
NavMeshData::~NavMeshData() = default;
NavMeshData::NavMeshData(NavMeshData&&) noexcept = default;
NavMeshData& NavMeshData::operator=(NavMeshData&&) noexcept = default;

int NavMeshData::polygonCount() const { return impl_->polygons; }
Bounds NavMeshData::bounds() const { return impl_->bounds; }
const NavMeshBuildSettings& NavMeshData::settings() const { return impl_->settings; }
Vector3 NavMeshData::queryExtents() const { return impl_->extents; }
// Applies to later CalculatePath and Raycast calls; SamplePosition builds its box from maxDistance
// instead.
void NavMeshData::SetQueryExtents(const Vector3& halfExtents) { impl_->extents = halfExtents; }

bool NavMeshData::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const {
  hit = {};
  if (!(maxDistance >= 0.f)) return false;
  float nearest[3];
  if (!impl_->Nearest(point, {maxDistance, maxDistance, maxDistance}, nearest)) return false;
  const Vector3 p = ToVector3(nearest);
  const float d = Vector3::Distance(point, p);
  // The search covers a box, whose corners lie beyond maxDistance: with a limit of 1, a point 0.9
  // away along both x and z is found but is 1.27 away.
  if (d > maxDistance) return false;
  hit.position = p;
  hit.distance = d;
  hit.normal = Vector3::up();
  hit.hit = true;
  return true;
}

// The search uses the node pool of the one query object in Impl, so despite the const two threads
// must not call this on the same mesh at once.
bool NavMeshData::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
  path.ClearCorners();
  Impl& m = *impl_;
  float start[3], end[3];
  const dtPolyRef startRef = m.Nearest(from, m.extents, start);
  const dtPolyRef endRef = m.Nearest(to, m.extents, end);
  if (!startRef || !endRef) return false;

  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  const dtStatus status = m.query->findPath(startRef, endRef, start, end, &m.filter, polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(status) || npolys == 0) return false;
  const bool partial = polys[npolys - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
  // When the target cannot be reached, the end moves to the closest point on the last polygon, so
  // that the corners finish inside the corridor.
  if (polys[npolys - 1] != endRef) m.query->closestPointOnPoly(polys[npolys - 1], end, end, nullptr);

  float corners[kMaxPathPolys * 3];
  int ncorners = 0;
  if (dtStatusFailed(m.query->findStraightPath(start, end, polys, npolys, corners, nullptr, nullptr, &ncorners,
                                               kMaxPathPolys)) ||
      ncorners == 0)
    return false;
  path.corners.reserve(ncorners);
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(ToVector3(&corners[i * 3]));
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

bool NavMeshData::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const {
  hit = {};
  Impl& m = *impl_;
  float start[3];
  const dtPolyRef startRef = m.Nearest(from, m.extents, start);
  if (!startRef) return false;
  const float end[3] = {to.x, to.y, to.z};
  float t = 0.f, normal[3] = {0, 0, 0};
  dtPolyRef visited[kMaxPathPolys];
  int nvisited = 0;
  if (dtStatusFailed(
          m.query->raycast(startRef, start, end, &m.filter, &t, normal, visited, &nvisited, kMaxPathPolys)) ||
      nvisited == 0)
    return false;
  // Detour leaves t at FLT_MAX when the ray reaches its end without meeting a border, so anything
  // above 1 means a free way.
  const bool blocked = t <= 1.f;
  const float s = blocked ? t : 1.f;
  // The ray runs in the x-z plane, so y starts at the start point's height and is then read from
  // the last polygon visited, if that succeeds.
  float p[3] = {start[0] + (end[0] - start[0]) * s, start[1], start[2] + (end[2] - start[2]) * s};
  float h = p[1];
  if (dtStatusSucceed(m.query->getPolyHeight(visited[nvisited - 1], p, &h))) p[1] = h;
  hit.position = ToVector3(p);
  hit.distance = Vector3::Distance(ToVector3(start), hit.position);
  hit.normal = blocked ? ToVector3(normal) : Vector3();
  hit.hit = blocked;
  return blocked;
}

void NavMeshData::Triangulate(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  vertices.clear();
  indices.clear();
  const dtNavMesh& mesh = *impl_->mesh;
  for (int ti = 0; ti < mesh.getMaxTiles(); ++ti) {
    const dtMeshTile* tile = mesh.getTile(ti);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& pd = tile->detailMeshes[i];
      for (int j = 0; j < pd.triCount; ++j) {
        const unsigned char* t = &tile->detailTris[(pd.triBase + j) * 4];
        for (int k = 0; k < 3; ++k) {
          // Detail indices below vertCount name the polygon's own corners and the rest name extra
          // detail vertices: in a four-sided polygon, 5 is detail vertex vertBase + 1. Each
          // triangle takes four bytes, the fourth holding edge flags.
          const float* v = t[k] < poly.vertCount ? &tile->verts[poly.verts[t[k]] * 3]
                                                 : &tile->detailVerts[(pd.vertBase + t[k] - poly.vertCount) * 3];
          indices.push_back(static_cast<int>(vertices.size()));
          vertices.push_back(ToVector3(v));
        }
      }
    }
  }
}

}  // namespace engine
