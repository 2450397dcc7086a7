// Collider surfaces: friction decides how far a sliding box goes; bounciness sends a falling box back up.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {
// A complete small simulation with a runtime of its own, so a test can hold two that differ only
// in their surface. rt is the first member: it exists before the constructor creates objects in it
// and is destroyed after box, which only points into it.
struct World {
  Runtime rt{RuntimeOptions{}};
  Rigidbody* box = nullptr;
  // A floor and a unit box resting on it (or above it), both of one surface.
  World(float friction, float bounciness, float height) {
    rt.scenes().RegisterScene(0, "S", [](Scene&, std::string&) { return true; });
    rt.scenes().LoadSceneImmediate(0);
    GameObject* g = GameObject::Create("Floor");
    auto* floor = g->AddComponent<BoxCollider>();
    floor->size = {100, 1, 100};
    floor->friction = friction;
    floor->bounciness = bounciness;
    g->transform()->setPosition({0, -0.5f, 0});
    GameObject* b = GameObject::Create("Box");
    auto* c = b->AddComponent<BoxCollider>();
    c->friction = friction;
    c->bounciness = bounciness;
    // The floor's top is at 0, so a unit box rests at height 0.5.
    b->transform()->setPosition({0, height, 0});
    box = b->AddComponent<Rigidbody>();
  }
};
}  // namespace

TEST(PhysicsSurface, FrictionDecidesHowFarASlidingBoxGoes) {
  World rough(0.8f, 0.f, 0.5f), slick(0.f, 0.f, 0.5f);
  for (World* w : {&rough, &slick}) {
    // Two runtimes are alive, so each has to be made current before it is used.
    w->rt.MakeCurrent();
    w->box->setVelocity({5, 0, 0});
    w->rt.Run(50, 0.02f);
  }
  // Dropping from 5 to below 0.5 within one second takes a braking force of about 0.46 of the
  // box's weight.
  EXPECT_LT(rough.box->velocity().magnitude(), 0.5f) << "a rough floor stops it within a second";
  EXPECT_NEAR(slick.box->velocity().x, 5.f, 0.05f) << "no friction keeps the speed";
}

TEST(PhysicsSurface, BouncinessSendsAFallingBoxBackUp) {
  World bouncy(0.5f, 1.f, 3.f), dull(0.5f, 0.f, 3.f);
  // -1 means that no rise was seen: it lies below any height the box can have on the floor.
  float highest[2] = {-1.f, -1.f};
  World* worlds[2] = {&bouncy, &dull};
  for (int k = 0; k < 2; ++k) {
    worlds[k]->rt.MakeCurrent();
    bool falling = false;
    for (int i = 0; i < 150; ++i) {
      worlds[k]->rt.Step(0.02f);
      float vy = worlds[k]->box->velocity().y;
      // Latches once the box has really dropped, so upward motion before the fall is not taken for
      // a bounce. The 0.5 limit on the next line likewise leaves out small movements while it
      // settles.
      if (vy < -1.f) falling = true;
      if (falling && vy > 0.5f) highest[k] = std::max(highest[k], worlds[k]->box->transform()->position().y);
    }
  }
  EXPECT_GT(highest[0], 1.5f);
  EXPECT_LT(highest[1], 0.f) << "without bounciness it never rises";
}
