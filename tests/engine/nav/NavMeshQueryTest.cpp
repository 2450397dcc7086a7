// Queries on a baked mesh and through the runtime's NavMesh facade: paths around obstacles, partial paths to
// unreachable spots, nearest points, rays along the surface; the lazy bake and its re-bake when surfaces change.
#include <gtest/gtest.h>

#include "NavWorld.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

using namespace engine;
using navtest::FloorBoxes;
using navtest::NavWorld;

namespace {

// Shortest distance from the segment a-b to the point p, across the ground.
float SegmentToPoint2D(const Vector3& a, const Vector3& b, const Vector3& p) {
  const float abx = b.x - a.x, abz = b.z - a.z;
  const float len2 = abx * abx + abz * abz;
  float t = len2 > 0.f ? ((p.x - a.x) * abx + (p.z - a.z) * abz) / len2 : 0.f;
  t = std::clamp(t, 0.f, 1.f);
  return navtest::Flat({a.x + abx * t, 0, a.z + abz * t}, p);
}

class NavMeshQueryTest : public ::testing::Test {
 protected:
  // A 10 x 10 floor with one obstacle at the origin and a separate 4 x 4 island from x = 8 to 12.
  void SetUp() override {
    std::vector<NavMeshBox> boxes = FloorBoxes(5.f, {{0, 0}});
    NavMeshBox island;
    island.center = {10, -0.5f, 0};
    island.halfExtents = {2, 0.5f, 2};
    boxes.push_back(island);
    NavMeshBuildResult r = NavMeshBuilder::Build(boxes);
    ASSERT_TRUE(r) << r.error;
    mesh = std::move(r.navMesh);
  }
  std::unique_ptr<NavMeshData> mesh;
};

TEST_F(NavMeshQueryTest, PathBendsAroundTheObstacle) {
  NavMeshPath path;
  ASSERT_TRUE(mesh->CalculatePath({-4, 0, 0.2f}, {4, 0, -0.2f}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -4.f, 0.1f);
  EXPECT_NEAR(path.corners.back().x, 4.f, 0.1f);
  // Never closer to the obstacle's centre than its half width plus most of the agent radius.
  for (size_t i = 1; i < path.corners.size(); ++i)
    EXPECT_GT(SegmentToPoint2D(path.corners[i - 1], path.corners[i], {0, 0, 0}), 1.f + 0.2f);
  EXPECT_GT(path.length(), 8.f + 0.5f);
  EXPECT_LT(path.length(), 11.f);
}

TEST_F(NavMeshQueryTest, UnreachableOrOffMeshEnds) {
  NavMeshPath path;
  // The island is on the mesh but not connected: the path ends at the floor's edge nearest to it.
  ASSERT_TRUE(mesh->CalculatePath({-4, 0, 0}, {10, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_NEAR(path.corners.back().x, 4.7f, 0.35f);
  // Far from any mesh: no path at all.
  EXPECT_FALSE(mesh->CalculatePath({-4, 0, 0}, {40, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestPointWithinReach) {
  NavMeshHit hit;
  ASSERT_TRUE(mesh->SamplePosition({0, 0.5f, 0.5f}, 2.f, hit));  // inside the obstacle
  EXPECT_NEAR(hit.position.z, 1.3f, 0.35f);
  EXPECT_NEAR(hit.distance, Vector3::Distance({0, 0.5f, 0.5f}, hit.position), 1e-4f);
  EXPECT_TRUE(hit.hit);
  EXPECT_FALSE(mesh->SamplePosition({0, 0.5f, 0.5f}, 0.4f, hit));
  EXPECT_FALSE(hit.hit);
  EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, -1.f, hit));
}

TEST_F(NavMeshQueryTest, RaycastStopsAtBorders) {
  NavMeshHit hit;
  EXPECT_TRUE(mesh->Raycast({-4, 0, 0}, {4, 0, 0}, hit));  // into the obstacle's hole
  EXPECT_NEAR(hit.position.x, -1.3f, 0.35f);
  EXPECT_NEAR(hit.normal.x, -1.f, 0.1f);
  EXPECT_NEAR(hit.distance, 2.7f, 0.35f);
  EXPECT_FALSE(mesh->Raycast({-4, 0, 3}, {4, 0, 3}, hit));  // clear line
  EXPECT_NEAR(hit.position.x, 4.f, 1e-3f);
}

TEST(NavMeshFacadeTest, BakesOnFirstUseAndAgainWhenSurfacesChange) {
  NavWorld w;
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.f));  // no surface yet

  NavMeshSurface* level = w.Surface(5.f, {{0, 0}});
  EXPECT_EQ(w.nav().bakeCount(), 0);  // waits for a use
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, 0}, {4, 0, 0}, path));
  EXPECT_GE(path.corners.size(), 3u);
  EXPECT_EQ(w.nav().bakeCount(), 1);
  w.RunSeconds(0.2f);
  EXPECT_EQ(w.nav().bakeCount(), 1);  // nothing changed

  // The level without its obstacle: the next use bakes again and the path runs straight.
  level->boxes.pop_back();
  level->BuildNavMesh();
  ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, 0}, {4, 0, 0}, path));
  EXPECT_EQ(path.corners.size(), 2u);
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f));

  Destroy(level->gameObject());
  w.RunSeconds(0.1f);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.f));
  EXPECT_FALSE(NavMesh::Raycast({-4, 0, 3}, {4, 0, 3}, hit));
  EXPECT_EQ(NavMesh::data(), nullptr);
}

}  // namespace
