// Ray and sphere casts, overlaps: hits by layer mask, trigger option, order, and what each hit reports.
#include <algorithm>

#include "engine/core/LayerMask.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Lines up targets with known front faces for the ray tests. They are created out of distance
// order, the wall first and the zone last, so a result listed from near to far cannot simply be
// creation order.
class PhysicsQueries : public PhysicsTest {
 protected:
  // A row of boxes along +z at x = 0: a ground-layer box, an enemy, a destroyable, a trigger.
  void SetUp() override {
    enemy = LayerMask::NameToLayer("Enemy");
    destroyable = LayerMask::NameToLayer("Destroyable");
    Box("Wall", {0, 0, 12}, {4, 4, 1})->setLayer(LayerMask::NameToLayer("Ground"));
    Box("Enemy", {0, 0, 4}, {1, 1, 1})->setLayer(enemy);
    Box("Crate", {0, 0, 8}, {1, 1, 1})->setLayer(destroyable);
    // Nearest of the four and on the same layer as the enemy box, so only the trigger option, not
    // the mask, can tell the two apart.
    GameObject* zone = Box("Zone", {0, 0, 2}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->setLayer(enemy);
  }
  // Reduces hits to names in the order given, so that one comparison checks both content and
  // order.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->gameObject()->name());
    return out;
  }
  int enemy = -1, destroyable = -1;
};

using Lines = std::vector<std::string>;

// The zone at 2 and the enemy at 4 stand in front of the crate but are not in the mask, so the ray
// has to go through them.
TEST_F(PhysicsQueries, RaycastHitsTheNearestColliderOfTheMask) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), &hit, 100.f, LayerMask::GetMask({"Destroyable"})));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Crate");
  // The crate is 1 deep around z = 8, so its front face is at 7.5.
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 7.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, hit.collider->transform());
  // Same ray with a range of 7, half a unit short of the crate.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), &hit, 7.f, LayerMask::GetMask({"Destroyable"})));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::back(), &hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), &hit, 100.f, LayerMask::GetMask({"Water"})));
}

// One row of the table: layer names to combine, how triggers are treated, and the names expected
// from near to far.
struct MaskCase {
  std::vector<std::string_view> layers;
  QueryTriggerInteraction triggers;
  Lines expected;
};

class PhysicsQueryMasks : public PhysicsQueries, public ::testing::WithParamInterface<MaskCase> {};

// Both casts run down the middle of the row. The sphere's radius of 0.3 is less than the boxes'
// half width of 0.5, so it must list the same colliders as the ray.
TEST_P(PhysicsQueryMasks, RaycastAllAndSphereCastAllAgree) {
  const MaskCase& c = GetParam();
  LayerMask mask;
  // Starts from an empty mask and adds one layer at a time.
  for (auto name : c.layers) mask = mask | LayerMask::GetMask({name});
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, -1}, Vector3::forward(), 30.f, mask, c.triggers)), c.expected);
  EXPECT_EQ(Names(Physics::SphereCastAll({0, 0, -1}, 0.3f, Vector3::forward(), 30.f, mask, c.triggers)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    All, PhysicsQueryMasks,
    ::testing::Values(MaskCase{{"Enemy", "Destroyable"}, QueryTriggerInteraction::Ignore, {"Enemy", "Crate"}},
                      MaskCase{{"Enemy", "Destroyable"}, QueryTriggerInteraction::Collide, {"Zone", "Enemy", "Crate"}},
                      MaskCase{{"Enemy", "Destroyable"}, QueryTriggerInteraction::UseGlobal, {"Zone", "Enemy", "Crate"}},
                      MaskCase{{"Ground", "Enemy"}, QueryTriggerInteraction::Ignore, {"Enemy", "Wall"}},
                      MaskCase{{"Pickup"}, QueryTriggerInteraction::Collide, {}}));

// The setting is only a default: calls that pass no trigger option follow it, and an explicit
// Collide still finds the zone.
TEST_F(PhysicsQueries, GlobalTriggerSettingAppliesToUseGlobal) {
  Physics::setQueriesHitTriggers(false);
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, -1}, Vector3::forward(), 30.f, LayerMask::GetMask({"Enemy"}))),
            Lines{"Enemy"});
  // The sphere sits wholly inside the zone, so only the trigger setting can keep it out of the
  // result.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.2f, LayerMask::GetMask({"Enemy"})).size(), 0u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.2f, LayerMask::GetMask({"Enemy"}), QueryTriggerInteraction::Collide).size(), 1u);
}

TEST_F(PhysicsQueries, SphereCastReportsSurfacePointAndSkipsWhatItStartsIn) {
  RaycastHit hit;
  // Offset sideways by 0.6: a ray would pass the enemy's edge (0.5), a sphere of 0.3 clips it.
  EXPECT_FALSE(Physics::Raycast({0.6f, 0, 0}, Vector3::forward(), &hit, 30.f, LayerMask::GetMask({"Enemy"}),
                                QueryTriggerInteraction::Ignore));
  ASSERT_TRUE(Physics::SphereCast({0.6f, 0, 0}, 0.3f, Vector3::forward(), &hit, 30.f, LayerMask::GetMask({"Enemy"}),
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Enemy");
  // The sphere's centre passes 0.1 beside the edge at x = 0.5. It touches when it is sqrt(0.3² -
  // 0.1²), about 0.28, short of the front face at 3.5.
  EXPECT_NEAR(hit.point.z, 3.5f, 0.05f);
  EXPECT_NEAR(hit.point.x, 0.5f, 0.05f);  // the enemy's edge
  EXPECT_LT(hit.normal.z, -0.5f);          // facing back at the caster
  // The distance is that of the sphere's centre, about 3.22, not of the contact point at 3.5; the
  // two limits tell them apart.
  EXPECT_GT(hit.distance, 3.f);
  EXPECT_LT(hit.distance, 3.5f);
  // Starting inside the enemy: SphereCast looks past it, SphereCastAll lists it first at distance 0.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 4}, 0.2f, Vector3::forward(), &hit, 30.f,
                                  LayerMask::GetMask({"Enemy", "Destroyable"}), QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Crate");
  auto all = Physics::SphereCastAll({0, 0, 4}, 0.2f, Vector3::forward(), 30.f,
                                    LayerMask::GetMask({"Enemy", "Destroyable"}), QueryTriggerInteraction::Ignore);
  EXPECT_EQ(Names(all), (Lines{"Enemy", "Crate"}));
  EXPECT_EQ(all[0].distance, 0.f);
}

TEST_F(PhysicsQueries, OverlapSphereFindsTouchingShapesOnly) {
  auto found = Physics::OverlapSphere({0, 0, 6}, 1.4f, Physics::AllLayers(), QueryTriggerInteraction::Ignore);
  EXPECT_TRUE(found.empty());  // 1.5 from both the enemy (ends at 4.5) and the crate (starts at 7.5)
  // 0.1 more radius closes the gap of 1.5 on both sides at once. The wall starts at 11.5 and stays
  // out of reach.
  found = Physics::OverlapSphere({0, 0, 6}, 1.6f, Physics::AllLayers(), QueryTriggerInteraction::Ignore);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->gameObject()->name(), "Enemy");  // in the order the colliders were enabled
  EXPECT_EQ(found[1]->gameObject()->name(), "Crate");
  // Corner test: the sphere's box would reach the enemy's corner, the sphere does not.
  EXPECT_TRUE(Physics::OverlapSphere({1.2f, 1.2f, 4}, 0.9f, LayerMask::GetMask({"Enemy"}),
                                     QueryTriggerInteraction::Ignore).empty());
  // Straight above the box the nearest point is the top face at 0.5, only 0.7 away. In the corner
  // case above the distance is about 0.99, more than the same radius of 0.9.
  EXPECT_TRUE(Physics::CheckSphere({0.f, 1.2f, 4}, 0.9f, LayerMask::GetMask({"Enemy"})));
}

// A mask of few colliders is answered from a per-layer list, a crowded one through the broadphase: both must
// find the same colliders, as the layer list changes too.
TEST_F(PhysicsQueries, OverlapOfASparseLayerMatchesTheBroadphaseThroughACrowd) {
  const int player = LayerMask::NameToLayer("MainCharacter");
  // 40 balls in a grid of 8 by 5, one unit apart, x from -4 to 3 and z from -2 to 2. With a radius
  // of 0.3 they do not touch each other at the start.
  for (int i = 0; i < 40; ++i) Ball("Crowd", {static_cast<float>(i % 8) - 4.f, 0.f, static_cast<float>(i / 8) - 2.f}, 0.3f)->setLayer(enemy);
  GameObject* body = Ball("Body", {0.5f, 0.f, 0.5f}, 0.4f);  // a body's solid
  body->setLayer(player);
  Box("Post", {-2.f, 0.f, 1.f}, {0.5f, 2.f, 0.5f})->setLayer(player);  // a static collider of its own
  GameObject* zone = Box("Sensor", {2.f, 0.f, -1.f}, {1.f, 1.f, 1.f});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  zone->setLayer(player);
  // There is no ground here. Without gravity the bodies stay near y = 0, the plane that the
  // overlaps below sample.
  for (auto* rb : GameObject::FindObjectsOfType<Rigidbody>(false)) rb->useGravity = false;
  Steps(2);
  // The sparse mask holds only the player layer. The crowded one adds the 40 balls, which are
  // filtered out again when the answers are compared.
  const LayerMask sparse = LayerMask(1 << player), crowded = LayerMask((1 << player) | (1 << enemy));
  // Sweeps 25 by 21 positions with three radii and both trigger options, 3150 overlaps per call,
  // and asks each one through both masks.
  auto compare = [&](const char* when) {
    int hits = 0;
    for (float x = -3.f; x <= 3.f; x += 0.25f)
      for (float z = -2.5f; z <= 2.5f; z += 0.25f)
        for (float r : {0.1f, 0.35f, 0.8f})
          for (auto triggers : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide}) {
            std::vector<Collider*> few = Physics::OverlapSphere({x, 0.f, z}, r, sparse, triggers), all;
            for (Collider* c : Physics::OverlapSphere({x, 0.f, z}, r, crowded, triggers))
              if (c->gameObject()->layer() == player) all.push_back(c);
            // Compares whole vectors, so the two paths must agree on the order of the colliders as
            // well as on which they find.
            ASSERT_EQ(few, all) << when << " at " << x << ", " << z << " r " << r;
            EXPECT_EQ(Physics::CheckSphere({x, 0.f, z}, r, sparse, triggers), !few.empty());
            hits += !few.empty();
          }
    // If every overlap came back empty the comparison would pass without proving anything.
    EXPECT_GT(hits, 0) << when;
  };
  compare("at rest");
  body->transform()->setPosition({-0.5f, 0.f, -1.5f});
  // Adds a collider to the player layer while it is in use, which the per-layer list has to
  // notice.
  GameObject::FindObjectsOfType<Rigidbody>(false)[3]->gameObject()->setLayer(player);  // one of the crowd joins
  Steps(1);
  compare("after moves and a layer change");
  // Removed at once and with no step before the next comparison, so neither path may still return
  // the destroyed collider. zone must not be used after this.
  Object::DestroyImmediate(zone);
  compare("after a removal");
}

TEST_F(PhysicsQueries, DefaultLayersSkipIgnoreRaycast) {
  Box("Hidden", {0, 0, -5}, {1, 1, 1})->setLayer(LayerMask::NameToLayer("IgnoreRaycast"));
  RaycastHit hit;
  // No mask is passed, so the default one applies. The same ray with AllLayers hits, which shows
  // that the box is there and only its layer hides it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::back(), &hit));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::back(), &hit, 100.f, Physics::AllLayers()));
}

TEST_F(PhysicsQueries, QueriesSeeNewCollidersAtOnceAndMovesAfterSync) {
  GameObject* late = Box("Late", {3, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  // No step or sync since the box was created: it can be found as soon as it is enabled.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), &hit));
  EXPECT_EQ(hit.collider->gameObject(), late);
  late->transform()->setPosition({6, 0, 0});
  // A move through the transform is pushed to the physics world here, without running a step. The
  // near face is then at 6 - 0.5 = 5.5.
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), &hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
  late->GetComponent<BoxCollider>()->setEnabled(false);
  // Disabling needs no sync: the collider is gone for the very next query.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::right(), &hit));
  // A size changed by code is picked up too.
  late->GetComponent<BoxCollider>()->setEnabled(true);
  late->GetComponent<BoxCollider>()->size = {5, 1, 1};
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), &hit));
  // At x = 6 a width of 5 reaches back 2.5, to 3.5.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(PhysicsQueries, HitsOnMovingBodiesFollowTheStep) {
  GameObject* ball = Ball("Ball", {-5, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->useGravity = false;
  rb->setVelocity({0, 0, 5});
  Steps(10);  // one unit along z
  RaycastHit hit;
  // The ray comes down at z = 1. At its starting place the ball would only reach z = 0.5, so a hit
  // shows that queries use the position after the steps, here without a sync.
  ASSERT_TRUE(Physics::Raycast({-5, 5, 1}, Vector3::down(), &hit));
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
