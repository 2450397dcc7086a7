// Contact and trigger callbacks: order per pair, both sides, compound bodies, triggers, disabling and destroying.
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsContacts = PhysicsTest;
using Lines = std::vector<std::string>;

// A ball dropped on the ground touches it, rests, then is lifted away by code.
TEST_F(PhysicsContacts, EnterOnceStayEveryStepExitOnceOnBothSides) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 0.6f, 0});
  auto* ballLog = ball->AddComponent<Recorder>();
  int enterStep = -1;
  ballLog->onCollisionEnter = [&](const Collision&) { enterStep = static_cast<int>(Time::frameCount()); };
  Steps(30);
  ASSERT_GT(enterStep, 0);
  int touching = 30 - enterStep;  // Stay from the step after Enter
  ball->transform()->setPosition({0, 5, 0});
  ball->GetComponent<Rigidbody>()->useGravity = false;
  Steps(3);
  EXPECT_EQ(ballLog->Folded(), (Lines{"CollisionEnter Ground", "CollisionStay Ground x" + std::to_string(touching),
                                      "CollisionExit Ground"}));
  EXPECT_EQ(groundLog->Folded(), (Lines{"CollisionEnter Ball", "CollisionStay Ball x" + std::to_string(touching),
                                        "CollisionExit Ball"}));
}

TEST_F(PhysicsContacts, RebuildingABodyWhileItTouchesKeepsThePair) {
  // A resting enemy breathes (its scale is tweened) and changes its mass: its shape and body are rebuilt
  // again and again, the pair lasts.
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<Recorder>();
  GameObject* enemy = Box("Enemy", {0, 0.5f, 0}, {1, 1, 1});
  auto* rb = enemy->AddComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  Steps(10);
  for (int i = 0; i < 30; ++i) {
    enemy->transform()->setLocalScale({1.f, 1.f + 0.002f * i, 1.f});
    rb->mass = 1.f + 0.1f * i;
    Steps(1);
  }
  EXPECT_EQ(groundLog->Count("CollisionEnter Enemy"), 1);
  EXPECT_EQ(groundLog->Count("CollisionExit Enemy"), 0);
}

TEST_F(PhysicsContacts, CollisionCarriesTheOtherSideContactsAndImpactVelocity) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 2.5f, 0});
  auto* ballLog = ball->AddComponent<Recorder>();
  Steps(60);
  const Collision& seenByBall = ballLog->lastEnter;
  EXPECT_EQ(seenByBall.gameObject, ground);
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  ASSERT_GT(seenByBall.contactCount(), 0);
  EXPECT_NEAR(seenByBall.GetContact(0).normal.y, 1.f, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0.f, 0.05f);
  EXPECT_GT(seenByBall.relativeVelocity.y, 5.f);  // fell about 2 units: ~6 units/s at impact
  EXPECT_GT(seenByBall.impulse.y, 0.f);           // pushed up
  const Collision& seenByGround = groundLog->lastEnter;
  EXPECT_EQ(seenByGround.rigidbody, ball->GetComponent<Rigidbody>());
  EXPECT_EQ(seenByGround.transform, ball->transform());
  ASSERT_GT(seenByGround.contactCount(), 0);
  EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.f, 1e-3f);
  EXPECT_NEAR(seenByGround.relativeVelocity.y, -seenByBall.relativeVelocity.y, 1e-4f);
}

TEST_F(PhysicsContacts, DisabledBehavioursHearContactsSoTheyCanWakeThemselves) {
  GameObject* ground = Ground();
  auto* sleeper = ground->AddComponent<Recorder>();
  sleeper->setEnabled(false);
  sleeper->onCollisionEnter = [&](const Collision&) { sleeper->setEnabled(true); };
  Ball("Ball", {0, 0.5f, 0});
  Steps(5);
  EXPECT_EQ(sleeper->Count("CollisionEnter Ball"), 1);
  EXPECT_TRUE(sleeper->enabled());
}

// Who hears a lasting contact follows the components as they come and go, also from inside a callback: one
// added by a callback hears the same event, as the components after the caller's do.
TEST_F(PhysicsContacts, BehavioursAddedOrRemovedWhileTouchingHearFromThenOn) {
  GameObject* ground = Ground();
  auto* first = ground->AddComponent<Recorder>();
  Recorder* second = nullptr;
  first->onCollisionEnter = [&](const Collision&) { second = ground->AddComponent<Recorder>(); };
  Ball("Ball", {0, 0.5f, 0});
  Steps(5);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Count("CollisionEnter Ball"), 1);
  const int stays = second->Count("CollisionStay Ball");
  EXPECT_EQ(first->Count("CollisionStay Ball"), stays);
  EXPECT_GT(stays, 0);

  Object::DestroyImmediate(first);
  Steps(3);
  EXPECT_EQ(second->Count("CollisionStay Ball"), stays + 3);
  auto* third = ground->AddComponent<Recorder>();
  Steps(2);
  EXPECT_EQ(third->Count("CollisionStay Ball"), 2);
  EXPECT_EQ(second->Count("CollisionStay Ball"), stays + 5);
}

// The body a lasting contact names follows the other side as it gains a body and loses it again.
TEST_F(PhysicsContacts, ALastingContactNamesTheBodyTheOtherSideHasNow) {
  struct LastStay : Behaviour {
    Rigidbody* body = nullptr;
    int stays = 0;
    void OnCollisionStay(const Collision& c) override {
      body = c.rigidbody;
      ++stays;
    }
  };
  GameObject* plate = Box("Plate", {0, -0.5f, 0}, {10, 1, 10});
  auto* seen = Ball("Ball", {0, 0.5f, 0})->AddComponent<LastStay>();
  Steps(5);
  ASSERT_GT(seen->stays, 0);
  EXPECT_EQ(seen->body, nullptr);
  auto* rb = plate->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  Steps(5);
  EXPECT_EQ(seen->body, rb);
  Object::DestroyImmediate(rb);
  const int before = seen->stays;
  Steps(5);
  EXPECT_GT(seen->stays, before);
  EXPECT_EQ(seen->body, nullptr);
}

TEST_F(PhysicsContacts, FastShotsHitThinWallsInsteadOfPassingThrough) {
  GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 0.1f});
  auto* wallLog = wall->AddComponent<Recorder>();
  GameObject* shot = Ball("Shot", {0, 0, 0}, 0.1f);
  auto* rb = shot->GetComponent<Rigidbody>();
  rb->useGravity = false;
  rb->setVelocity({0, 0, 150});  // 3 units a step, 15 times the shot's size
  Steps(10);
  EXPECT_LT(shot->transform()->position().z, 5.f);
  EXPECT_EQ(wallLog->Count("CollisionEnter Shot"), 1);
}

TEST_F(PhysicsContacts, TriggerReportsOverlapWithoutPushing) {
  Ground();
  GameObject* zone = Box("Zone", {0, 2, 0}, {2, 1, 2});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 4, 0}, 0.25f);
  auto* ballLog = ball->AddComponent<Recorder>();
  Steps(100);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.03f);  // fell through the zone to the ground
  ASSERT_GE(zoneLog->log.size(), 3u);
  EXPECT_EQ(zoneLog->log.front(), "TriggerEnter Ball");
  EXPECT_EQ(zoneLog->log.back(), "TriggerExit Ball");
  EXPECT_EQ(zoneLog->Count("TriggerEnter Ball"), 1);
  EXPECT_EQ(zoneLog->Count("TriggerExit Ball"), 1);
  EXPECT_GT(zoneLog->Count("TriggerStay Ball"), 0);
  EXPECT_EQ(ballLog->Count("TriggerEnter Zone"), 1);
  EXPECT_EQ(ballLog->Count("TriggerExit Zone"), 1);
  EXPECT_EQ(ballLog->Count("CollisionEnter Zone"), 0);
  EXPECT_EQ(ballLog->Count("CollisionEnter Ground"), 1);
}

// Ended pairs give their place to later ones: a trigger pair's place reused by a solid pair must not carry
// the trigger flag or old contacts over, and each touch is a fresh Enter ... Exit.
TEST_F(PhysicsContacts, APairAfterAnEndedOneIsItsOwn) {
  GameObject* zone = Box("Zone", {-3, 2, 0}, {1, 1, 1});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  Box("Wall", {3, 2, 0}, {1, 1, 1});
  GameObject* ball = Ball("Ball", {0, 10, 0}, 0.25f);
  ball->GetComponent<Rigidbody>()->useGravity = false;
  auto* ballLog = ball->AddComponent<Recorder>();
  size_t wallContacts = 0;
  ballLog->onCollisionEnter = [&](const Collision& c) { wallContacts = c.contacts.size(); };
  auto hold = [&](Vector3 at, int steps) {
    for (int i = 0; i < steps; ++i) {
      ball->transform()->setPosition(at);
      Steps(1);
    }
  };
  for (int round = 0; round < 3; ++round) {
    hold({-3, 2, 0}, 2);
    hold({0, 10, 0}, 2);
    wallContacts = 0;
    hold({2.3f, 2, 0}, 2);
    EXPECT_GT(wallContacts, 0u) << "round " << round;
    hold({0, 10, 0}, 2);
  }
  EXPECT_EQ(ballLog->Count("TriggerEnter Zone"), 3);
  EXPECT_EQ(ballLog->Count("TriggerExit Zone"), 3);
  EXPECT_EQ(ballLog->Count("CollisionEnter Wall"), 3);
  EXPECT_EQ(ballLog->Count("CollisionExit Wall"), 3);
  EXPECT_EQ(ballLog->Count("TriggerEnter Wall"), 0);
  EXPECT_EQ(ballLog->Count("CollisionEnter Zone"), 0);
  EXPECT_EQ(PhysicsWorld::Get().touchingPairCount(), 0);
}

TEST_F(PhysicsContacts, StaticTriggerIgnoresStaticCollidersAndKinematicSolidsIgnoreStatics) {
  Ground();
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* kin = Box("Kin", {5, 0.4f, 0}, {1, 1, 1});
  kin->AddComponent<Rigidbody>()->isKinematic = true;
  auto* kinLog = kin->AddComponent<Recorder>();
  Steps(5);
  EXPECT_TRUE(zoneLog->log.empty());
  EXPECT_TRUE(kinLog->log.empty());
  // A kinematic body does enter a trigger.
  kin->transform()->setPosition({0.5f, 0.4f, 0});
  Steps(2);
  EXPECT_EQ(zoneLog->Folded(), (Lines{"TriggerEnter Kin", "TriggerStay Kin"}));
}

TEST_F(PhysicsContacts, CompoundChildrenBelongToTheBodyAbove) {
  Ground();
  GameObject* root = GameObject::Create("Cart");
  root->transform()->setPosition({0, 2, 0});
  auto* rb = root->AddComponent<Rigidbody>();
  auto* rootLog = root->AddComponent<Recorder>();
  GameObject* left = Box("Left", {-1, 2, 0}, {0.5f, 0.5f, 0.5f}, root->transform());
  GameObject* right = Box("Right", {1, 2, 0}, {0.5f, 0.5f, 0.5f}, root->transform());
  auto* leftLog = left->AddComponent<Recorder>();
  // A child with its own body is not part of the compound.
  GameObject* loose = Ball("Loose", {0, 2, 3});
  loose->transform()->SetParent(root->transform());
  Steps(100);
  EXPECT_EQ(left->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  EXPECT_EQ(loose->GetComponent<SphereCollider>()->attachedRigidbody(), loose->GetComponent<Rigidbody>());
  // Both feet rest on the ground: the cart neither fell through nor tipped.
  EXPECT_NEAR(left->transform()->position().y, 0.25f, 0.03f);
  EXPECT_NEAR(right->transform()->position().y, 0.25f, 0.03f);
  EXPECT_NEAR(root->transform()->position().x, 0.f, 0.01f);
  // The body's object hears the contacts of each child; the child hears its own.
  EXPECT_EQ(rootLog->Count("CollisionEnter Ground"), 2);
  EXPECT_EQ(leftLog->Count("CollisionEnter Ground"), 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 0}, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider, right->GetComponent<BoxCollider>());
  EXPECT_EQ(Physics::OverlapSphere({1.4f, 0.25f, 0}, 0.2f), std::vector<Collider*>{right->GetComponent<BoxCollider>()});
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform, root->transform());
}

TEST_F(PhysicsContacts, DisablingAColliderOrDeactivatingItsObjectEndsItsContactsWithExit) {
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", {0, 0.5f, 0});
    Ref<GameObject> ballRef(ball);
    auto* ballLog = ball->AddComponent<Recorder>();
    Steps(5);
    ASSERT_EQ(groundLog->Count("CollisionEnter Ball"), 1);
    if (mode == 0) ball->GetComponent<SphereCollider>()->setEnabled(false);
    if (mode == 1) ball->SetActive(false);
    if (mode == 2) Destroy(ball);
    EXPECT_EQ(groundLog->Count("CollisionExit Ball"), mode == 2 ? 0 : 1);  // at once, not a step later
    Steps(3);
    EXPECT_EQ(groundLog->Count("CollisionExit Ball"), 1);
    EXPECT_EQ(groundLog->log.back(), "CollisionExit Ball");
    // The ball's own object hears the Exit only while it is still active.
    if (mode != 2) {
      EXPECT_EQ(ballLog->Count("CollisionExit Ground"), mode == 0 ? 1 : 0);
    }
    EXPECT_EQ(PhysicsWorld::Get().touchingPairCount(), 0);
    Destroy(ground);
    if (ballRef) Destroy(ball);
    Steps(1);
  }
}

TEST_F(PhysicsContacts, DestroyInsideACallbackStopsFurtherCallbacksToIt) {
  Ground();
  // Three balls land in the same step; the first to hear its Enter destroys the others at once.
  std::vector<GameObject*> balls;
  std::vector<Ref<GameObject>> refs;
  for (int i = 0; i < 3; ++i) {
    balls.push_back(Ball("Ball" + std::to_string(i), {i * 2.f, 0.6f, 0}));
    refs.emplace_back(balls.back());
  }
  Ref<GameObject> first;
  int enters = 0;
  for (GameObject* b : balls) {
    auto* r = b->AddComponent<Recorder>();
    r->onCollisionEnter = [&, b](const Collision&) {
      ++enters;
      if (first) return;
      first = b;
      for (auto& o : refs)
        if (o && o.get() != b) Object::DestroyImmediate(o.get());
    };
  }
  Steps(10);
  ASSERT_TRUE(first);
  EXPECT_EQ(enters, 1);  // the destroyed balls heard nothing more
  int alive = 0;
  for (auto& r : refs) alive += r ? 1 : 0;
  EXPECT_EQ(alive, 1);
  EXPECT_GT(first->GetComponent<Recorder>()->Count("CollisionStay Ground"), 0);
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 2);
}

TEST_F(PhysicsContacts, AProjectileDestroyingItselfOnImpactEndsThePairAtTheEndOfTheFrame) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<Recorder>();
  GameObject* shot = Ball("Shot", {0, 0.5f, 0}, 0.5f);
  Ref<GameObject> shotRef(shot);
  auto* shotLog = shot->AddComponent<Recorder>();
  shotLog->onCollisionEnter = [&](const Collision&) { Destroy(shot); };
  Steps(1);
  EXPECT_FALSE(shotRef);
  EXPECT_EQ(groundLog->log, (Lines{"CollisionEnter Shot", "CollisionExit Shot"}));
  Steps(5);
  EXPECT_EQ(groundLog->log.size(), 2u);
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1);
}

TEST_F(PhysicsContacts, DeactivatingTheOtherSideInsideATriggerEnterSendsItsExit) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 0, 0});
  ball->GetComponent<Rigidbody>()->useGravity = false;
  auto* ballLog = ball->AddComponent<Recorder>();
  zoneLog->onTriggerEnter = [&](Collider* other) { other->gameObject()->SetActive(false); };
  Steps(3);
  // The zone heard Enter, then at once Exit; the deactivated ball heard nothing.
  EXPECT_EQ(zoneLog->log, (Lines{"TriggerEnter Ball", "TriggerExit Ball"}));
  EXPECT_TRUE(ballLog->log.empty());
  zoneLog->onTriggerEnter = nullptr;
  ball->SetActive(true);
  Steps(1);
  EXPECT_EQ(ballLog->log, (Lines{"TriggerEnter Zone"}));
}

TEST_F(PhysicsContacts, CapsuleFightersStandOnTheGround) {
  Ground();
  GameObject* f = GameObject::Create("Fighter");
  f->transform()->setPosition({0, 2, 0});
  auto* cap = f->AddComponent<CapsuleCollider>();
  cap->center = {0, 1, 0};
  cap->height = 2.f;
  cap->radius = 0.4f;
  f->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
  Steps(100);
  EXPECT_NEAR(f->transform()->position().y, 0.f, 0.03f);  // the pivot at the feet
  EXPECT_NEAR(cap->bounds().min().y, 0.f, 0.03f);
}

}  // namespace
}  // namespace physics_test
