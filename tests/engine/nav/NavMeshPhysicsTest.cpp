// Navigation over the physics layer: which colliders bake (static solids only), and an agent that walks its
// Rigidbody kinematically, lets the game knock it back as a dynamic body, follows it and takes it back.
#include <gtest/gtest.h>

#include <functional>

#include "NavWorld.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using navtest::Flat;
using navtest::NavWorld;

namespace {

// Builds levels out of box colliders and checks two things: which of them shape the mesh, and how
// an agent shares a Rigidbody with physics. The bake cases start from one floor and crate and
// differ in a single set-up step. The body test is one sequence in which the kinematic flag shows
// who moves the enemy, so its steps depend on their order.
BoxCollider* Box(const char* name, Transform* parent, const Vector3& at, const Vector3& size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->setPosition(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  return box;
}

struct ColliderCase {
  const char* name;
  // Runs once the floor, crate and surface exist. The mesh is then queried without running a
  // frame, so the change must already be reflected in it.
  std::function<void(BoxCollider& crate, NavMeshSurface& surface)> setUp;
  bool carves;
};

class ColliderBakeTest : public ::testing::TestWithParam<ColliderCase> {};

TEST_P(ColliderBakeTest, OnlyStaticSolidsOfTheSurfaceBake) {
  NavWorld w;
  GameObject* level = GameObject::Create("Level");
  Box("Floor", level->transform(), {0, -0.5f, 0}, {12, 1, 12});
  BoxCollider* crate = Box("Crate", level->transform(), {0, 1, 0}, {2, 2, 2});
  auto* surface = level->AddComponent<NavMeshSurface>();
  GetParam().setUp(*crate, *surface);

  NavMeshHit hit;
  // Has to be fatal: with no mesh at all, the check below would find nothing at the crate and pass
  // for the cases that expect a hole.
  ASSERT_TRUE(NavMesh::SamplePosition({4, 0, 4}, hit, 0.1f)) << w.nav().lastBakeError();
  // The crate's hole reaches about 1.3 from its centre and its top is 2 up, so a 0.3 search finds
  // mesh here just when the crate was left out.
  EXPECT_EQ(!NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f), GetParam().carves);
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, ColliderBakeTest,
    ::testing::Values(
        ColliderCase{"StaticBox", [](BoxCollider&, NavMeshSurface&) {}, true},
        ColliderCase{"Trigger", [](BoxCollider& c, NavMeshSurface&) { c.isTrigger = true; }, false},
        ColliderCase{"Disabled", [](BoxCollider& c, NavMeshSurface&) { c.setEnabled(false); }, false},
        ColliderCase{"OnABody",
                     [](BoxCollider& c, NavMeshSurface&) {
                       // Even a kinematic body, which forces do not move, keeps its collider out
                       // of the bake.
                       c.gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
                     },
                     false},
        ColliderCase{"OnAnAgent", [](BoxCollider& c, NavMeshSurface&) { c.gameObject()->AddComponent<NavMeshAgent>(); },
                     false},
        ColliderCase{"LayerLeftOut",
                     [](BoxCollider& c, NavMeshSurface& s) {
                       c.gameObject()->setLayer(3);
                       // 1 << 3 is the bit of layer 3; inverting it selects the other layers, the
                       // floor's among them.
                       s.layerMask = ~(1 << 3);
                     },
                     false},
        ColliderCase{"OutsideTheSurface",
                     [](BoxCollider& c, NavMeshSurface&) { c.transform()->SetParent(nullptr, true); }, false},
        ColliderCase{"OutsideButCollectingAll",
                     [](BoxCollider& c, NavMeshSurface& s) {
                       c.transform()->SetParent(nullptr, true);
                       // The crate is detached as in the case before, but All also gathers
                       // colliders that are not beneath the surface's object.
                       s.collectObjects = NavMeshCollectObjects::All;
                     },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBodyTest, AgentWalksItsBodyKinematicallyAndTakesItBackAfterAKnockBack) {
  NavWorld w;
  GameObject* level = GameObject::Create("Level");
  Box("Floor", level->transform(), {0, -0.5f, 0}, {14, 1, 14});
  level->AddComponent<NavMeshSurface>();

  GameObject* enemy = GameObject::Create("Enemy");
  enemy->transform()->setPosition({-5, 0, -2});
  auto* body = enemy->AddComponent<Rigidbody>();
  body->constraints = RigidbodyConstraints::FreezeRotation;
  auto* capsule = enemy->AddComponent<CapsuleCollider>();
  // Half the height of 1.6, which puts the capsule's lower end at the transform's origin, level
  // with the floor.
  capsule->center = {0, 0.8f, 0};
  capsule->radius = 0.3f;
  capsule->height = 1.6f;
  auto* agent = enemy->AddComponent<NavMeshAgent>();
  agent->radius = 0.3f;
  agent->speed = 3.f;
  Transform* t = enemy->transform();

  ASSERT_TRUE(agent->SetDestination({5, 0, -2}));
  w.RunSeconds(NavWorld::kDt);
  EXPECT_TRUE(body->isKinematic);
  w.RunSeconds(0.5f);
  // At speed 3 half a second covers at most 1.5 units; moving 0.5 from x = -5 is enough, leaving
  // time to accelerate.
  EXPECT_GT(t->position().x, -4.5f);
  EXPECT_NEAR(t->position().y, 0.f, 0.05f);

  // The game's knock-back: dynamic body, agent stopped without a path, a push sideways.
  body->isKinematic = false;
  // Stopping and dropping the path keep the agent from claiming the body again while physics moves
  // it; the later SetDestination shows a walking agent makes it kinematic.
  agent->setIsStopped(true);
  agent->ResetPath();
  // The body must be dynamic by now, as a kinematic one ignores forces. VelocityChange disregards
  // mass, so 6 units per second for 0.3 s gives up to 1.8 units, of which 0.5 is required.
  body->AddForce({0, 0, 6}, ForceMode::VelocityChange);
  const Vector3 hitAt = t->position();
  w.RunSeconds(0.3f);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_GT(t->position().z, hitAt.z + 0.5f);            // physics moved it
  EXPECT_LT(Flat(agent->nextPosition(), t->position()), 0.35f);  // and the agent followed

  // Clears what is left of the push while the body is still dynamic, before the agent takes over.
  body->setVelocity({});
  agent->setIsStopped(false);
  ASSERT_TRUE(agent->SetDestination({5, 0, -2}));
  w.RunSeconds(NavWorld::kDt);
  EXPECT_TRUE(body->isKinematic);  // walking again
  ASSERT_TRUE(w.RunUntil([&] { return agent->remainingDistance() < 0.05f && agent->velocity().magnitude() < 0.05f; },
                         8.f));
  EXPECT_LT(Flat(t->position(), {5, 0, -2}), 0.2f);

  agent->setEnabled(false);
  EXPECT_TRUE(body->isKinematic);  // left as it is, for the game to tween or release
}

}  // namespace
