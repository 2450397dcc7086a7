// The navigation components as content writes them: fields and enum names read from JSON, copied by
// Instantiate, and a level that bakes with its own settings, carves its crate and walks its enemy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "NavWorld.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ReadContext.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"

using namespace engine;
using navtest::Flat;
using navtest::NavWorld;

namespace {

// Turns this JSON into a prefab, instantiates it, then checks the copied component fields, the
// baked mesh and finally a walk. The mesh is queried before the test runs any frame, so the bake
// must be available by the time NavMesh::data() answers. The floor box's top lies at y = 0, the
// height of the sampled points.
constexpr const char* kLevel = R"({
  "name": "Arena",
  "components": [{"type": "NavMeshSurface", "useColliders": false, "overrideSettings": true,
                  "settings": {"agentRadius": 0.5, "partition": "Monotone"},
                  "boxes": [{"center": [0, -0.5, 0], "halfExtents": [6, 0.5, 6]},
                            {"center": [0, 1, 0], "halfExtents": [1, 1, 1], "walkable": false}]}],
  "children": [
    {"name": "Enemy", "transform": {"position": [-4, 0, 0]},
     "components": [{"type": "NavMeshAgent", "speed": 5, "stoppingDistance": 0.5, "radius": 0.5,
                     "obstacleAvoidanceType": "HighQuality", "updateRotation": false}]},
    {"name": "Crate", "transform": {"position": [3, 1, 3]},
     "components": [{"type": "NavMeshObstacle", "size": [2, 2, 2]}]}
  ]
})";

TEST(NavContentTest, LevelFromContentBakesCarvesAndWalks) {
  NavWorld w;
  ReadContext ctx("level.json");
  std::unique_ptr<GameObject> level = ContentLoader::ReadPrefab(nlohmann::json::parse(kLevel), ctx);
  // The checks below read the instance, not the prefab held by level, so a field lost either in
  // reading or in copying fails them.
  GameObject* arena = Instantiate(level.get());
  ASSERT_NE(arena, nullptr);

  auto* agent = arena->transform()->Find("Enemy")->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->speed, 5.f);
  EXPECT_EQ(agent->obstacleAvoidanceType, NavObstacleAvoidance::HighQuality);
  EXPECT_FALSE(agent->updateRotation);
  auto* surface = arena->GetComponent<NavMeshSurface>();
  EXPECT_EQ(surface->boxes.size(), 2u);
  EXPECT_FALSE(surface->boxes[1].walkable);

  const NavMeshData* mesh = NavMesh::data();
  ASSERT_NE(mesh, nullptr) << w.nav().lastBakeError();
  EXPECT_EQ(mesh->settings().agentRadius, 0.5f);
  EXPECT_EQ(mesh->settings().partition, NavMeshPartition::Monotone);
  NavMeshHit hit;
  // The crate covers 2..4 in x and z, and the 0.5 radius widens that to 1.5..4.5. From its centre
  // the nearest mesh is about 1.5 away, far beyond the 0.3 search.
  EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 0.3f));   // the crate
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 1.4f}, hit, 0.1f)); // the solid box, radius 0.5 clear
  EXPECT_TRUE(NavMesh::SamplePosition({3, 0, -3}, hit, 0.1f));

  // The straight line to the goal runs through the solid box at the origin, so the agent has to go
  // round it.
  ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
  // 0.55 is the stopping distance of 0.5 plus slack; the speed test waits until the agent has come
  // to rest.
  ASSERT_TRUE(w.RunUntil([&] { return agent->remainingDistance() <= 0.55f && agent->velocity().magnitude() < 0.05f; },
                         6.f));
  EXPECT_NEAR(Flat(agent->transform()->position(), {4, 0, 0}), 0.5f, 0.2f);
}

}  // namespace
