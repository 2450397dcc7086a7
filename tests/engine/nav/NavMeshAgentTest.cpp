// Agents in the frame loop: arrival around obstacles at the stopping distance, sampled destinations, Warp,
// following moves made by others, avoidance between agents, stop flag and speed, leaving the crowd, re-bakes.
#include <gtest/gtest.h>

#include <limits>

#include "NavWorld.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavMeshObstacle.h"

using namespace engine;
using navtest::Flat;
using navtest::NavWorld;

namespace {

// Runs agents on a small floor with an obstacle at its centre, frame by frame through NavWorld,
// and checks where they end up. Most walks wait in RunUntil for this predicate, which asks for a
// settled path, a short remaining distance and almost no speed, so an agent merely passing its
// goal does not count. Some of those waits also record the closest approach as they go, which an
// end position alone could not show.
bool Arrived(const NavMeshAgent* a, float within) {
  return !a->pathPending() && a->remainingDistance() <= within && a->velocity().magnitude() < 0.05f;
}

// The name becomes part of the generated test's name, so it must be unique in the suite and hold
// no spaces or punctuation.
struct ArrivalCase {
  const char* name;
  float stoppingDistance;
};

class AgentArrivalTest : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(AgentArrivalTest, WalksAroundTheObstacleAndStopsAtTheStoppingDistance) {
  NavWorld w;
  w.Surface(6.f, {{0, 0}});
  // Starting at z = 0.1 rather than 0 makes one way round the obstacle slightly shorter than the
  // other.
  NavMeshAgent* a = w.Agent({-4, 0, 0.1f});
  const float stop = GetParam().stoppingDistance;
  a->stoppingDistance = stop;
  const Vector3 goal{4, 0, 0};
  ASSERT_TRUE(a->SetDestination(goal));
  EXPECT_TRUE(a->isOnNavMesh());

  float closest = std::numeric_limits<float>::infinity();
  Transform* t = a->transform();
  ASSERT_TRUE(w.RunUntil(
      [&] {
        // The condition doubles as a probe, sampling the distance to the obstacle's centre each
        // time it is evaluated.
        closest = std::min(closest, Flat(t->position(), {0, 0, 0}));
        return Arrived(a, stop + 0.05f);
      },
      8.f));
  EXPECT_GT(closest, 1.f + 0.2f);  // went round, keeping most of its radius from the obstacle
  EXPECT_LE(Flat(t->position(), goal), stop + 0.15f);
  // The lower bound catches an agent that ignores its stopping distance: with 1.5 it must rest
  // between 1.2 and 1.65 from the goal. With 0 the bound is negative and has no effect.
  EXPECT_GE(Flat(t->position(), goal), stop - 0.3f);
  EXPECT_NEAR(t->position().y, 0.f, 0.25f);
  EXPECT_GT(t->forward().x, 0.5f);  // turned toward where it walked
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);

  a->ResetPath();
  EXPECT_FALSE(a->hasPath());
  // Without a path the distance reads 0, so Arrived() holds for a resting agent that was never
  // sent anywhere. That is why the walks assert SetDestination before waiting.
  EXPECT_EQ(a->remainingDistance(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Stops, AgentArrivalTest,
                         ::testing::Values(ArrivalCase{"AtTheGoal", 0.f}, ArrivalCase{"ShortOfIt", 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The framework builds a new fixture for each test, so crowds, bake counts and obstacles do not
// carry over from one test to the next.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  void SetUp() override { w.Surface(6.f, {{0, 0}}); }
  NavWorld w;
};

TEST_F(NavMeshAgentTest, OffMeshDestinationGoesToTheNearestMeshPoint) {
  NavMeshAgent* a = w.Agent({-4, 0, 0});
  const Vector3 inside{0, 0, 0.5f};  // in the obstacle
  ASSERT_TRUE(a->SetDestination(inside));
  const Vector3 sampled = a->destination();
  // The hole ends about 1.3 from the centre: 1 for the obstacle plus the 0.3 agent radius. The
  // nearest mesh point is then roughly 0.8 from the requested one, which satisfies both bounds.
  EXPECT_GT(Flat(sampled, {0, 0, 0}), 1.2f);
  EXPECT_LT(Flat(sampled, inside), 1.2f);
  ASSERT_TRUE(w.RunUntil([&] { return Arrived(a, 0.05f); }, 6.f));
  EXPECT_LT(Flat(a->transform()->position(), sampled), 0.2f);

  LogCapture log;
  EXPECT_FALSE(a->SetDestination({40, 0, 0}));  // no mesh anywhere near: refused, quietly
  EXPECT_TRUE(log.entries().empty());
  // A refused destination leaves the earlier one in place.
  EXPECT_LT(Flat(a->destination(), sampled), 1e-3f);
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndKeepsTheDestination) {
  NavMeshAgent* a = w.Agent({-4, 0, -4});
  ASSERT_TRUE(a->SetDestination({4, 0, 4}));
  w.RunSeconds(0.2f);
  ASSERT_TRUE(a->Warp({3, 0.4f, -4}));
  EXPECT_LT(Flat(a->transform()->position(), {3, 0, -4}), 1e-3f);
  EXPECT_NEAR(a->transform()->position().y, 0.f, 0.25f);  // on the mesh, not where asked
  const Vector3 before = a->transform()->position();
  EXPECT_FALSE(a->Warp({40, 0, 0}));
  // No frame runs between the refused Warp and this check, so the position can be compared
  // exactly.
  EXPECT_EQ(a->transform()->position(), before);
  EXPECT_TRUE(a->isOnNavMesh());
  // SetDestination is not called again after the Warp, so arriving at {4, 0, 4} proves the old
  // destination survived.
  ASSERT_TRUE(w.RunUntil([&] { return Arrived(a, 0.05f); }, 4.f));
  EXPECT_LT(Flat(a->transform()->position(), {4, 0, 4}), 0.2f);
}

TEST_F(NavMeshAgentTest, FollowsMovesMadeByOthersAndResumes) {
  NavMeshAgent* a = w.Agent({-4, 0, 3});
  ASSERT_TRUE(a->SetDestination({4, 0, 3}));
  w.RunSeconds(0.5f);
  // Pushed two units sideways by something else: the agent stays where it was put and walks on from there.
  const Vector3 pushed = a->transform()->position() + Vector3(0, 0, -2.f);
  // Written straight to the transform, without telling the agent. It must pick this up on its next
  // frame instead of putting its own idea of the position back.
  a->transform()->setPosition(pushed);
  w.RunSeconds(NavWorld::kDt);
  EXPECT_LT(Flat(a->transform()->position(), pushed), 0.3f);
  ASSERT_TRUE(w.RunUntil([&] { return Arrived(a, 0.05f); }, 5.f));
  EXPECT_LT(Flat(a->transform()->position(), {4, 0, 3}), 0.2f);

  // Thrown off the mesh: not steered, not moved; back on it, it is an agent again.
  a->transform()->setPosition({30, 0, 0});
  w.RunSeconds(0.2f);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_EQ(a->transform()->position(), Vector3(30, 0, 0));
  a->transform()->setPosition({-3, 0, -3});
  w.RunSeconds(NavWorld::kDt);
  EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, AgentsPassEachOtherWithoutOverlapping) {
  NavMeshAgent* a = w.Agent({-4, 0, 3}, 3.f, "A");
  NavMeshAgent* b = w.Agent({4, 0, 3}, 3.f, "B");
  ASSERT_TRUE(a->SetDestination({4, 0, 3}));
  ASSERT_TRUE(b->SetDestination({-4, 0, 3}));
  float closest = std::numeric_limits<float>::infinity();
  ASSERT_TRUE(w.RunUntil(
      [&] {
        closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
        return Arrived(a, 0.1f) && Arrived(b, 0.1f);
      },
      10.f));
  // The radii add up to 0.6, so the bound tolerates an overlap of at most 0.1.
  EXPECT_GT(closest, 0.5f);  // two radii of 0.3, barely touching at worst
}

TEST_F(NavMeshAgentTest, StopFlagAndSpeedTakeEffect) {
  NavMeshAgent* a = w.Agent({-5, 0, 4});
  ASSERT_TRUE(a->SetDestination({5, 0, 4}));
  w.RunSeconds(0.5f);
  EXPECT_NEAR(a->velocity().magnitude(), 4.f, 0.3f);
  a->speed = 1.f;
  w.RunSeconds(0.5f);
  EXPECT_NEAR(a->velocity().magnitude(), 1.f, 0.1f);

  a->setIsStopped(true);
  w.RunSeconds(0.5f);
  // The half second before this is for braking; from here on the position must not change at all.
  const Vector3 held = a->transform()->position();
  w.RunSeconds(0.5f);
  EXPECT_EQ(a->transform()->position(), held);
  EXPECT_TRUE(a->hasPath());
  ASSERT_TRUE(a->SetDestination({5, 0, 3}));
  EXPECT_TRUE(a->isStopped());  // a new destination does not resume it
  a->setIsStopped(false);
  // The speed is still 1 and about 8 units remain, hence the longer limit.
  ASSERT_TRUE(w.RunUntil([&] { return Arrived(a, 0.05f); }, 12.f));
}

TEST_F(NavMeshAgentTest, DestroyedOrDisabledAgentsLeaveTheCrowd) {
  NavMeshAgent* a = w.Agent({-4, 0, 4}, 4.f, "A");
  NavMeshAgent* b = w.Agent({-4, 0, -4}, 4.f, "B");
  ASSERT_TRUE(a->SetDestination({4, 0, -4}));
  ASSERT_TRUE(b->SetDestination({4, 0, 4}));
  w.RunSeconds(0.2f);
  EXPECT_EQ(w.nav().crowd()->agentCount(), 2);
  Destroy(a->gameObject());
  // Destroy is given a frame before the count is read, whereas setEnabled below must show in the
  // count at once.
  w.RunSeconds(NavWorld::kDt);
  EXPECT_EQ(w.nav().crowd()->agentCount(), 1);

  b->setEnabled(false);
  EXPECT_EQ(w.nav().crowd()->agentCount(), 0);
  EXPECT_FALSE(b->isOnNavMesh());
  {
    LogCapture log;
    EXPECT_FALSE(b->SetDestination({4, 0, 4}));
    EXPECT_TRUE(log.ContainsPrefix("NavMeshAgent: \"SetDestination\" can only be called"));
  }
  const Vector3 held = b->transform()->position();
  w.RunSeconds(0.3f);
  EXPECT_EQ(b->transform()->position(), held);
  b->setEnabled(true);  // back where it stands, its path forgotten
  EXPECT_TRUE(b->isOnNavMesh());
  EXPECT_FALSE(b->hasPath());
  EXPECT_EQ(w.nav().crowd()->agentCount(), 1);
}

TEST_F(NavMeshAgentTest, AgentAwayFromTheMeshWarnsOnce) {
  // Capturing starts before the agent is created, so a warning from its creation is counted along
  // with one from the refused SetDestination.
  LogCapture log;
  NavMeshAgent* a = w.Agent({30, 0, 0}, 4.f, "Lost");
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination({0, 0, 3}));
  EXPECT_EQ(log.Count("NavMeshAgent: \"Lost\" is not close enough to the navigation mesh"), 1);
  EXPECT_EQ(a->remainingDistance(), 0.f);
}

TEST_F(NavMeshAgentTest, ObstacleAppearingInTheWayIsWalkedAround) {
  NavMeshAgent* a = w.Agent({-4, 0, 4});
  ASSERT_TRUE(a->SetDestination({4, 0, 4}));
  w.RunSeconds(0.2f);
  auto* block = GameObject::Create("Crate")->AddComponent<NavMeshObstacle>();
  block->transform()->setPosition({1, 1, 4});
  block->size = {2, 2, 2};
  // Read after the obstacle was created, moved and resized. The single extra bake expected below
  // shows the carve was still pending here and that the whole walk needs just one.
  const int bakes = w.nav().bakeCount();
  float closest = std::numeric_limits<float>::infinity();
  ASSERT_TRUE(w.RunUntil(
      [&] {
        closest = std::min(closest, Flat(a->transform()->position(), {1, 0, 4}));
        return Arrived(a, 0.05f);
      },
      6.f));
  EXPECT_EQ(w.nav().bakeCount(), bakes + 1);
  // The crate reaches 1 from its centre and the agent radius adds 0.3, so 1.2 leaves 0.1 of slack.
  EXPECT_GT(closest, 1.2f);
  EXPECT_LT(Flat(a->transform()->position(), {4, 0, 4}), 0.2f);
}

TEST_F(NavMeshAgentTest, MovedObstacleIsCarvedAgainOnceAtRest) {
  auto* block = GameObject::Create("Crate")->AddComponent<NavMeshObstacle>();
  block->transform()->setPosition({3, 1, 3});
  block->size = {2, 2, 2};
  NavMeshHit hit;
  // Fetches the mesh on each call, since a re-bake may replace it. The 0.05 search is too short to
  // reach a hole's edge from its middle, so a carved spot answers false.
  auto open = [&](const Vector3& p) { return w.nav().navMesh()->SamplePosition(p, 0.05f, hit); };
  EXPECT_FALSE(open({3, 0, 3}));
  // Taken after the query above, which already saw the carve, so that first bake is not counted
  // again.
  const int bakes = w.nav().bakeCount();
  for (int i = 1; i <= 6; ++i) {  // slides to x = -3 over six frames, re-baking none of them
    block->transform()->setPosition({3.f - i, 1, 3});
    w.RunSeconds(NavWorld::kDt);
  }
  EXPECT_EQ(w.nav().bakeCount(), bakes);
  // The obstacle has to rest for carvingTimeToStationary before it is carved anew; the extra 0.1
  // covers frame rounding.
  w.RunSeconds(block->carvingTimeToStationary + 0.1f);
  EXPECT_EQ(w.nav().bakeCount(), bakes + 1);
  EXPECT_TRUE(open({3, 0, 3}));
  EXPECT_FALSE(open({-3, 0, 3}));
  block->setEnabled(false);
  // Disabling skips the resting time: the hole is gone at the next query, with no frame in
  // between.
  EXPECT_TRUE(open({-3, 0, 3}));
}

}  // namespace
