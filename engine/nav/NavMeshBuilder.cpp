/*
 * Turns triangles into a Detour navigation mesh through Recast's stages: voxels, walkable spans,
 * regions, contours, polygons, a detail mesh and finally one packed tile. The box overload only
 * gathers geometry and hands it to the other Build, where the stages feed one another and so run
 * in a fixed order. Intermediate results are owned by RecastPtr, which frees them on an early
 * return as well. A failing stage returns through Fail, which adds Recast's last error line; on
 * success the mesh, its query, filter, search box and bounds move into a NavMeshData.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/nav/NavMeshInternal.h"

namespace engine {
namespace {

// Keeps Recast's error lines so that a failed bake can say why.
class BakeContext : public rcContext {
 public:
  // Passing true switches on logging, without which doLog is not called; the timers that it
  // switches on as well are not needed.
  BakeContext() : rcContext(true) { enableTimer(false); }
  std::string lastError;

 protected:
  // A later error replaces an earlier one, so Fail reports the most recent. The text is copied by
  // length, with a negative length taken as empty.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(std::max(0, len)));
  }
};

// One deleter for all the Recast types: overload resolution picks the matching free function from
// the pointer's type.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Converts world units into the voxel counts Recast works with. Height and radius round up and
// climb rounds down, so rounding never grants the agent more than was asked: with the defaults a
// climb of 0.9 over cells of 0.2 is 4.5 and becomes 4 cells.
rcConfig MakeConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Recast wants areas in cells while the settings give a side length: 8 becomes 64 cells and 20
  // becomes 400.
  cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
  cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  cfg.maxVertsPerPoly = s.vertsPerPoly;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.f : s.cellSize * s.detailSampleDistance;
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// Walkable triangles within the slope limit, either way up; everything else only blocks.
std::vector<unsigned char> TriangleAreas(const NavMeshGeometry& g, float maxSlope) {
  // The y part of a unit normal is the cosine of the slope, so the limit becomes a minimum: 45
  // degrees gives about 0.707, and a 30 degree ramp with 0.866 passes.
  const float minNormalY = std::cos(maxSlope * 3.14159265f / 180.f);
  const auto& v = g.vertexData();
  const auto& idx = g.indexData();
  const auto& walkable = g.walkableFlags();
  std::vector<unsigned char> areas(walkable.size(), RC_NULL_AREA);
  for (size_t t = 0; t < walkable.size(); ++t) {
    if (!walkable[t]) continue;
    const float* a = &v[idx[t * 3] * 3];
    const float* b = &v[idx[t * 3 + 1] * 3];
    const float* c = &v[idx[t * 3 + 2] * 3];
    float e0[3], e1[3], n[3];
    rcVsub(e0, b, a);
    rcVsub(e1, c, a);
    rcVcross(n, e0, e1);
    float len = std::sqrt(rcVdot(n, n));
    // The length test keeps zero-area triangles from dividing by zero; they stay unwalkable. fabs
    // makes the winding irrelevant.
    if (len > 0.f && std::fabs(n[1]) / len > minNormalY) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

// The result keeps a null navMesh, which is what makes it convert to false; its time and polygon
// count stay 0.
NavMeshBuildResult Fail(std::string why, const BakeContext& ctx) {
  NavMeshBuildResult r;
  r.error = ctx.lastError.empty() ? std::move(why) : why + ": " + ctx.lastError;
  return r;
}

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const std::vector<NavMeshBox>& boxes, const NavMeshBuildSettings& settings) {
  NavMeshGeometry g;
  for (const NavMeshBox& b : boxes) g.AddBox(b);
  return Build(g, settings);
}

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  const auto started = std::chrono::steady_clock::now();
  BakeContext ctx;
  if (std::string bad = settings.Validate(); !bad.empty()) return Fail("bad navigation settings: " + bad, ctx);
  if (geometry.empty()) return Fail("no geometry to bake", ctx);

  const float* verts = geometry.vertexData().data();
  const int nverts = geometry.vertexCount();
  const int* tris = geometry.indexData().data();
  const int ntris = geometry.triangleCount();
  float bmin[3], bmax[3];
  rcCalcBounds(verts, nverts, bmin, bmax);
  rcConfig cfg = MakeConfig(settings, bmin, bmax);
  if (cfg.width <= 0 || cfg.height <= 0) return Fail("geometry has no extent across the ground", ctx);
  // Multiplied as long long, since the product of two large int sizes could overflow before the
  // comparison. The limit is 16,777,216 cells, about 1,228 units square with cells of 0.3.
  if (static_cast<long long>(cfg.width) * cfg.height > 4096LL * 4096LL)
    return Fail("geometry too large for the cell size (" + std::to_string(cfg.width) + " x " +
                    std::to_string(cfg.height) + " cells)",
                ctx);

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("cannot create the height field", ctx);
  std::vector<unsigned char> areas = TriangleAreas(geometry, settings.agentMaxSlope);
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb))
    return Fail("cannot rasterise the geometry", ctx);

  // The first filter can make blocked spans walkable when they lie within a climb of walkable ones
  // below; the other two only take walkability away, at ledges and under low ceilings. Run last,
  // the first could bring back spans that they had removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail("cannot build the compact height field", ctx);
  solid.reset();
  // Carve before eroding, so that the agent radius is kept clear around the holes as around walls. The volume
  // reaches one climb below its bottom: the ground an obstacle stands on is cut even if it floats a little.
  for (const NavMeshCarveVolume& v : geometry.carves()) {
    rcMarkConvexPolyArea(&ctx, v.outline.data(), static_cast<int>(v.outline.size() / 3),
                         v.minY - settings.agentMaxClimb, v.maxY, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("cannot erode by the agent radius", ctx);

  bool regions = false;
  switch (settings.partition) {
    case NavMeshPartition::Watershed:
      // Only the watershed split needs the distance field, so the other two partitions skip that
      // work. The 0 passed in each case is the border size: a single tile has no neighbours to
      // overlap.
      regions = rcBuildDistanceField(&ctx, *chf) &&
                rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
      break;
    case NavMeshPartition::Monotone:
      regions = rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
      break;
    case NavMeshPartition::Layers:
      // Layers takes no merge size, so regionMergeSize has no effect with this partition.
      regions = rcBuildLayerRegions(&ctx, *chf, 0, cfg.minRegionArea);
      break;
  }
  if (!regions) return Fail("cannot build regions", ctx);

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return Fail("cannot trace contours", ctx);
  RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return Fail("cannot build polygons", ctx);
  contours.reset();
  // Recast can succeed with an empty mesh, for instance when no triangle is walkable. Stopping
  // here also guarantees the later steps at least one polygon.
  if (poly->npolys == 0) return Fail("no walkable surface in the geometry", ctx);
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return Fail("cannot build the detail mesh", ctx);
  chf.reset();

  // The flag must be set first, because the next line overwrites the area it is read from. The
  // query filter below admits only polygons that carry kNavPolyWalk.
  for (int i = 0; i < poly->npolys; ++i) {
    poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kNavPolyWalk : 0;
    if (poly->areas[i] == RC_WALKABLE_AREA) poly->areas[i] = 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike the voxel counts of the same names in cfg.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  // Recast puts the surface one cell height above the ground it traced; lower it back so that agents stand on the
  // geometry rather than a voxel above it.
  for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= cfg.ch;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  // Polygon vertices are stored as whole cells counted from bmin, so lowering the box lowers them
  // by the same cell height as the detail vertices.
  params.bmin[1] -= cfg.ch;
  params.bmax[1] -= cfg.ch;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("cannot pack the navigation mesh", ctx);

  auto impl = std::make_unique<NavMeshData::Impl>();
  impl->mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the buffer to the mesh, but only once init succeeds; until then it
  // must be freed here.
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Fail("cannot load the navigation mesh", ctx);
  }
  impl->query = dtAllocNavMeshQuery();
  // Search nodes scale with the mesh: 500 polygons get the minimum of 2048, 5000 get 10000. The
  // upper limit is there because Detour's node indices are 16 bits wide.
  const int maxNodes = std::clamp(poly->npolys * 2, 2048, 65535);
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, maxNodes)))
    return Fail("cannot create the navigation query", ctx);
  impl->filter.setIncludeFlags(kNavPolyWalk);
  impl->filter.setExcludeFlags(0);
  impl->settings = settings;
  // Half sizes of the box searched for a nearest polygon. The default radius of 0.3 gives 1.2, so
  // the minimum of 2 applies; a radius of 1 gives 4.
  const float across = std::max(2.f, settings.agentRadius * 4.f);
  impl->extents = {across, settings.agentHeight, across};
  impl->polygons = poly->npolys;
  // Measured from the detail vertices after they were lowered, so the bounds match the surface
  // agents stand on.
  Vector3 lo{detail->verts[0], detail->verts[1], detail->verts[2]}, hi = lo;
  for (int i = 1; i < detail->nverts; ++i) {
    Vector3 v = ToVector3(&detail->verts[i * 3]);
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  impl->bounds.SetMinMax(lo, hi);

  NavMeshBuildResult result;
  result.polygonCount = poly->npolys;
  result.navMesh = std::make_unique<NavMeshData>(std::move(impl));
  result.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace engine
