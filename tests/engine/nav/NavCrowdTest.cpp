// The crowd below the components: growing past its capacity keeps every agent heading for its target; a crowd
// that may not grow refuses the extra agent with an error.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"
#include "NavWorld.h"

using namespace engine;
using navtest::Flat;

namespace {

std::unique_ptr<NavMeshData> Floor() {
  NavMeshBuildResult r = NavMeshBuilder::Build(navtest::FloorBoxes(6.f));
  EXPECT_TRUE(r) << r.error;
  return std::move(r.navMesh);
}

TEST(NavCrowdTest, GrowingKeepsEveryAgentOnItsWay) {
  auto mesh = Floor();
  NavCrowdSettings s;
  s.maxAgents = 2;
  NavCrowd crowd(*mesh, s);
  NavAgentParams p;
  p.radius = 0.3f;
  std::vector<NavAgentId> ids;
  for (int i = 0; i < 2; ++i) {
    ids.push_back(crowd.AddAgent({-4, 0, -3.f + 3.f * i}, p));
    ASSERT_TRUE(crowd.SetTarget(ids.back(), {4, 0, -3.f + 3.f * i}));
  }
  for (int f = 0; f < 10; ++f) crowd.Update(0.05f);
  ids.push_back(crowd.AddAgent({-4, 0, 3}, p));  // the third: the crowd doubles
  EXPECT_EQ(crowd.capacity(), 4);
  ASSERT_TRUE(crowd.SetTarget(ids.back(), {4, 0, 3}));
  for (int f = 0; f < 120; ++f) crowd.Update(0.05f);
  for (int i = 0; i < 3; ++i) EXPECT_LT(Flat(crowd.position(ids[i]), {4, 0, -3.f + 3.f * i}), 0.2f) << i;
  EXPECT_EQ(crowd.agentCount(), 3);
}

TEST(NavCrowdTest, FullCrowdThatMayNotGrowRefuses) {
  auto mesh = Floor();
  NavCrowdSettings s;
  s.maxAgents = 1;
  s.growable = false;
  NavCrowd crowd(*mesh, s);
  EXPECT_NE(crowd.AddAgent({0, 0, 0}, {}), kNoNavAgent);
  LogCapture log;
  EXPECT_EQ(crowd.AddAgent({1, 0, 0}, {}), kNoNavAgent);
  EXPECT_TRUE(log.Contains("NavCrowd: full at 1 agents"));
  // A removed agent frees its place; its id is not reused.
  crowd.RemoveAgent(0);
  const NavAgentId next = crowd.AddAgent({1, 0, 0}, {});
  EXPECT_EQ(next, 1);
  EXPECT_FALSE(crowd.Contains(0));
}

}  // namespace
