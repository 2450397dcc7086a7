// Baking: walkable floors, holes cut by solid boxes and by carve volumes (with the agent radius kept clear),
// clear errors for geometry or settings that cannot bake, and the project settings file.
#include <gtest/gtest.h>

#include "NavWorld.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSettings.h"
#include "tests/support/TempDir.h"

using namespace engine;
using navtest::FloorBoxes;

namespace {

bool OnMesh(const NavMeshData& mesh, const Vector3& p) {
  NavMeshHit hit;
  return mesh.SamplePosition(p, 0.05f, hit);
}

// One obstacle in the middle of a 10 x 10 floor, either as a solid box or as a carve volume.
struct HoleCase {
  const char* name;
  bool carve;
};

class HoleTest : public ::testing::TestWithParam<HoleCase> {};

TEST_P(HoleTest, ObstacleLeavesAHoleWiderByTheAgentRadius) {
  NavMeshGeometry g;
  NavMeshBox obstacle;
  obstacle.center = {0, 1, 0};
  obstacle.halfExtents = {1, 1, 1};
  obstacle.walkable = false;
  g.AddBox(FloorBoxes(5.f)[0]);
  if (GetParam().carve) g.AddCarve(obstacle);
  else g.AddBox(obstacle);

  NavMeshBuildSettings s;  // agent radius 0.3
  NavMeshBuildResult r = NavMeshBuilder::Build(g, s);
  ASSERT_TRUE(r) << r.error;
  EXPECT_GT(r.polygonCount, 0);
  EXPECT_GT(r.milliseconds, 0.0);
  const NavMeshData& mesh = *r.navMesh;
  EXPECT_TRUE(OnMesh(mesh, {3, 0, 3}));
  EXPECT_TRUE(OnMesh(mesh, {0, 0, 1.8f}));   // 0.8 from the obstacle's face
  EXPECT_FALSE(OnMesh(mesh, {0, 0, 0}));     // inside
  EXPECT_FALSE(OnMesh(mesh, {0, 0, 1.15f})); // within the agent radius of its face
  EXPECT_FALSE(OnMesh(mesh, {4.85f, 0, 0})); // within the agent radius of the floor's edge
  const Bounds b = mesh.bounds();
  EXPECT_GT(b.max().x, 4.f);  // the edge cells are ledges; the radius is kept from them
  EXPECT_LT(b.max().x, 5.f - s.agentRadius + 0.05f);
  EXPECT_LE(b.max().y, s.cellHeight + 1e-3f);  // on the floor, give or take a voxel
  EXPECT_GE(b.min().y, -1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HoleTest, ::testing::Values(HoleCase{"SolidBox", false}, HoleCase{"Carve", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBakeTest, RotatedCarveCutsItsOwnFootprint) {
  NavMeshGeometry g;
  g.AddBox(FloorBoxes(5.f)[0]);
  NavMeshBox wall;
  wall.center = {0, 1, 0};
  wall.halfExtents = {3, 1, 0.25f};
  wall.rotation = Quaternion::Euler(0, 45, 0);
  g.AddCarve(wall);
  NavMeshBuildResult r = NavMeshBuilder::Build(g);
  ASSERT_TRUE(r) << r.error;
  const Vector3 along = wall.rotation * Vector3(2.f, 0, 0);
  EXPECT_FALSE(OnMesh(*r.navMesh, {along.x, 0, along.z}));   // on the wall's diagonal
  EXPECT_TRUE(OnMesh(*r.navMesh, {along.x, 0, -along.z}));   // the other diagonal is open
}

TEST(NavMeshBakeTest, SteepAndNonWalkableTrianglesDoNotBake) {
  NavMeshGeometry g;
  // A 60 degree ramp and a flat quad marked not walkable: nothing to stand on.
  g.AddTriangle({0, 0, 0}, {0, 0, 5}, {5, 8.66f, 5});
  g.AddTriangle({0, 0, 0}, {5, 8.66f, 5}, {5, 8.66f, 0});
  g.AddBox({10, -0.5f, 0}, {3, 0.5f, 3}, false);
  NavMeshBuildResult r = NavMeshBuilder::Build(g);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, "no walkable surface in the geometry");
}

TEST(NavMeshBakeTest, BadInputFailsWithAReason) {
  NavMeshGeometry floor;
  floor.AddBox(FloorBoxes(5.f)[0]);
  NavMeshBuildSettings tooSteep;
  tooSteep.agentMaxSlope = 95.f;
  NavMeshBuildSettings tinyCells;
  tinyCells.cellSize = 0.001f;
  struct Case {
    const NavMeshGeometry* geometry;
    NavMeshBuildSettings settings;
    std::string error;
  } cases[] = {
      {&floor, tooSteep, "bad navigation settings: max slope must be in 0..90 degrees"},
      {&floor, tinyCells, "geometry too large for the cell size (10000 x 10000 cells)"},
      {nullptr, {}, "no geometry to bake"},
  };
  const NavMeshGeometry empty;
  for (const Case& c : cases) {
    NavMeshBuildResult r = NavMeshBuilder::Build(c.geometry ? *c.geometry : empty, c.settings);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, c.error);
  }
  EXPECT_THROW(floor.AddTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}), std::out_of_range);
}

TEST(NavMeshBakeTest, ProjectSettingsComeFromContentAndSurviveABrokenFile) {
  TempDir content;
  std::filesystem::create_directories(content / "settings");
  Runtime rt{RuntimeOptions{.contentDir = content.path}};
  EXPECT_EQ(NavigationSettings::FromContent().bake.cellSize, NavMeshBuildSettings{}.cellSize);  // no file

  WriteFile(content / "settings/navigation.json",
            R"({"bake": {"agentRadius": 0.5, "partition": "Monotone"}, "crowd": {"maxAgents": 300}})");
  NavigationSettings s = NavigationSettings::FromContent();
  EXPECT_EQ(s.bake.agentRadius, 0.5f);
  EXPECT_EQ(s.bake.partition, NavMeshPartition::Monotone);
  EXPECT_EQ(s.crowd.maxAgents, 300);

  for (const char* broken : {R"({"bake": {"agentRadius": "wide"}})", R"({"bake": {"cellSize": 0}})",
                             R"({"crowd": {"maxAgentz": 3}})", "{not json"}) {
    WriteFile(content / "settings/navigation.json", broken);
    LogCapture log;
    s = NavigationSettings::FromContent();
    EXPECT_EQ(s.bake.agentRadius, NavMeshBuildSettings{}.agentRadius) << broken;
    EXPECT_EQ(s.crowd.maxAgents, NavCrowdSettings{}.maxAgents) << broken;
    ASSERT_EQ(log.entries().size(), 1u) << broken;
    EXPECT_NE(log.entries()[0].text.find("using the default settings"), std::string::npos) << broken;
  }
  // The game's own file reads cleanly.
  EXPECT_NO_THROW(NavigationSettings::Load(INKBRAWL_SOURCE_DIR "/content/settings/navigation.json"));
}

}  // namespace
