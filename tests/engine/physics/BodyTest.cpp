// Rigid bodies: falling and resting, forces, kinematic moves, constraints, transform sync both ways.
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsBody = PhysicsTest;

// Three simulated seconds leave ample time to settle: the 2.5 unit drop from y = 3 to the resting
// height 0.5 takes about 0.7 s. The x check catches sideways drift, and the low speed shows the
// ball has come to rest rather than just passing that height.
TEST_F(PhysicsBody, SphereFallsOntoBoxAndRests) {
  Ground();
  GameObject* ball = Ball("Ball", {0, 3, 0});
  Steps(150);
  Vector3 p = ball->transform()->position();
  EXPECT_NEAR(p.y, 0.5f, 0.03f);
  EXPECT_NEAR(p.x, 0.f, 1e-3f);
  EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

TEST_F(PhysicsBody, FreeFallFollowsGravityStepByStep) {
  GameObject* ball = Ball("Ball", {0, 10, 0});
  Steps(50);  // one second
  // Semi-implicit Euler at 0.02 s: y = 10 - g * dt^2 * n(n+1)/2.
  float expected = 10.f - 9.81f * kDt * kDt * 50 * 51 / 2;
  // The sum gives 9.81 * 0.0004 * 1275, about 5.003, so y is near 4.997. The continuous formula g
  // * t^2 / 2 would give 5.095, far outside the tolerance, so this pins the integration order:
  // velocity first, then position.
  EXPECT_NEAR(ball->transform()->position().y, expected, 1e-3f);
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -9.81f, 1e-3f);
}

// One row of the force mode table: a push applied once to a body of the given mass, and the
// velocity it must give.
struct ForceCase {
  ForceMode mode;
  float mass;
  Vector3 push;
  Vector3 expected;  // velocity after one step with gravity off
};

class PhysicsForceModes : public PhysicsBody, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceModes, GiveTheExpectedVelocity) {
  const ForceCase& c = GetParam();
  GameObject* ball = Ball("Ball", {0, 5, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->mass = c.mass;
  rb->useGravity = false;
  // The mass is set before the push, since two of the modes divide by it.
  rb->AddForce(c.push, c.mode);
  Steps(1);
  EXPECT_NEAR((rb->velocity() - c.expected).magnitude(), 0.f, 1e-4f) << static_cast<int>(c.mode);
  Steps(1);  // forces last one step; impulses are one-off
  // A Force that stayed on would read 2 instead of 1 here.
  EXPECT_NEAR((rb->velocity() - c.expected).magnitude(), 0.f, 1e-4f);
}

// With mass 2 and a 0.02 s step: Impulse gives 4 / 2 = 2, VelocityChange gives 4 whatever the
// mass, Force gives 100 / 2 * 0.02 = 1, and Acceleration gives 100 * 0.02 = 2.
INSTANTIATE_TEST_SUITE_P(All, PhysicsForceModes,
                         ::testing::Values(ForceCase{ForceMode::Impulse, 2.f, {4, 0, 0}, {2, 0, 0}},
                                           ForceCase{ForceMode::VelocityChange, 2.f, {4, 0, 0}, {4, 0, 0}},
                                           ForceCase{ForceMode::Force, 2.f, {100, 0, 0}, {1, 0, 0}},
                                           ForceCase{ForceMode::Acceleration, 2.f, {100, 0, 0}, {2, 0, 0}}));

TEST_F(PhysicsBody, ExplosionPushesAwayWithLinearFalloff) {
  GameObject* near = Ball("Near", {2, 0, 0});
  GameObject* far = Ball("Far", {0, 0, 5});
  for (GameObject* g : {near, far}) {
    auto* rb = g->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->AddExplosionForce(10.f, Vector3::zero(), 4.f, 0.f, ForceMode::Impulse);
  }
  // At distance 2 of radius 4 half the strength is left: 10 * (1 - 2 / 4) = 5, along +x away from
  // the centre. No step has run, so an impulse must show in velocity() at once.
  EXPECT_NEAR((near->GetComponent<Rigidbody>()->velocity() - Vector3(5, 0, 0)).magnitude(), 0.f, 1e-4f);
  EXPECT_EQ(far->GetComponent<Rigidbody>()->velocity(), Vector3::zero());  // outside the radius
}

TEST_F(PhysicsBody, KinematicMovePositionPushesADynamicBodyAndIsNotPushedBack) {
  Ground();
  GameObject* pusher = Box("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
  auto* kin = pusher->AddComponent<Rigidbody>();
  kin->isKinematic = true;
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  // Lets the crate settle first, so that the later shift can only come from the pusher.
  Steps(10);
  EXPECT_NEAR(crate->transform()->position().x, 0.f, 0.01f);
  for (int i = 0; i < 100; ++i) {
    kin->MovePosition(kin->position() + Vector3(0.05f, 0, 0));  // 2.5 units per second
    Steps(1);
  }
  // 100 moves of 0.05 from x = -3 end at 2, with no loss from the crate's resistance.
  EXPECT_NEAR(pusher->transform()->position().x, 2.f, 1e-3f);  // exactly where it was sent
  EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-4f);
  // Two touching unit boxes have their centres 1 apart, which puts the crate near x = 3; the bound
  // leaves 0.2 for overlap.
  EXPECT_GT(crate->transform()->position().x, 2.8f);  // shoved ahead of the pusher
}

TEST_F(PhysicsBody, DynamicMovePositionStopsAtWalls) {
  Ground();
  Box("Wall", {3, 1, 0}, {1, 2, 4});
  GameObject* hero = Box("Hero", {0, 0.5f, 0}, {1, 1, 1});
  auto* rb = hero->AddComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  for (int i = 0; i < 100; ++i) {
    // The target is taken from where the hero is now, so blocked moves do not add up to a far
    // target behind the wall.
    rb->MovePosition(hero->transform()->position() + Vector3(0.1f, 0, 0));
    rb->setVelocity(Vector3::zero());
    Steps(1);
  }
  // The wall's near face is at x = 2.5 and the hero's half width is 0.5, so the centre stops near
  // 2. Unhindered, the moves would add up to 10.
  EXPECT_LT(hero->transform()->position().x, 2.05f);
  EXPECT_GT(hero->transform()->position().x, 1.8f);
}

TEST_F(PhysicsBody, DynamicMovePositionLeavesNoMotionBehind) {
  Ground();
  GameObject* hero = Box("Hero", {0, 0.5f, 0}, {1, 1, 1});
  auto* rb = hero->AddComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  Steps(20);
  for (int i = 0; i < 50; ++i) {
    rb->MovePosition(hero->transform()->position() + Vector3(0.1f, 0, 0));
    Steps(1);
    ASSERT_NEAR(hero->transform()->position().x, 0.1f * (i + 1), 1e-3f);  // each move arrives within its step
  }
  EXPECT_NEAR(hero->transform()->position().y, 0.5f, 0.02f);  // neither sank nor hopped
  EXPECT_LT(rb->velocity().magnitude(), 0.05f);               // gravity did not pile up while standing
  // No more moves are requested here. A leftover speed of 0.1 / 0.02 = 5 units per second would
  // carry the hero up to 2 units further in these 0.4 s.
  Steps(20);
  EXPECT_NEAR(hero->transform()->position().x, 5.f, 0.02f);  // and it stops where it was sent
}

TEST_F(PhysicsBody, MoveRotationTurnsKinematicAndDynamicBodiesByTheNextStep) {
  for (bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic);
    // The second door stands at x = 5, clear of the first, which is still in the world.
    GameObject* door = Box("Door", {kinematic ? 0.f : 5.f, 3, 0}, {2, 1, 0.2f});
    auto* rb = door->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = false;
    Quaternion turned = Quaternion::Euler(0, 90, 0);
    rb->MoveRotation(turned);
    EXPECT_TRUE(door->transform()->rotation() == Quaternion::identity());  // not before the step
    Steps(1);
    EXPECT_TRUE(door->transform()->rotation() == turned);
    EXPECT_TRUE(rb->rotation() == turned);
    // A quarter turn about y swaps the box's x and z sides: the half extent along z grows from 0.1
    // to 1, so the collider must have turned too.
    EXPECT_NEAR(door->GetComponent<BoxCollider>()->bounds().extents.z, 1.f, 1e-3f);
  }
}

TEST_F(PhysicsBody, ConstraintsFreezeAxes) {
  GameObject* ball = Ball("Ball", {0, 5, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  rb->AddForce({0, 5, 3}, ForceMode::VelocityChange);
  rb->AddTorque({0, 9, 0}, ForceMode::VelocityChange);
  Steps(25);
  // Both the upward push and gravity, which is still on, are held back by the frozen axis.
  EXPECT_NEAR(ball->transform()->position().y, 5.f, 1e-4f);
  // The free axis keeps its speed: 3 units per second for 25 steps, or 0.5 s, is 1.5.
  EXPECT_NEAR(ball->transform()->position().z, 1.5f, 1e-3f);
  EXPECT_TRUE(ball->transform()->rotation() == Quaternion::identity());
}

TEST_F(PhysicsBody, TransformMovedByCodeTeleportsTheBodyAndStepsWriteItBack) {
  GameObject* ball = Ball("Ball", {0, 5, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->useGravity = false;
  rb->setVelocity({1, 0, 0});
  Steps(10);
  EXPECT_NEAR(ball->transform()->position().x, 0.2f, 1e-4f);  // body -> transform
  ball->transform()->setPosition({10, 1, 0});                  // transform -> body
  Steps(1);
  // The new position is taken over before the step integrates, so one step at speed 1 adds 0.02 to
  // 10.
  EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(ball->transform()->position().y, 1.f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f);  // a teleport keeps the motion
}

TEST_F(PhysicsBody, ParentMovedByATweenCarriesAKinematicChild) {
  GameObject* platform = GameObject::Create("Platform");
  GameObject* rider = Box("Rider", {0, 1, 0}, {1, 1, 1}, platform->transform());
  rider->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* ball = Ball("Probe", {5, 1, 0});
  ball->GetComponent<Rigidbody>()->useGravity = false;
  Steps(1);
  // Only the parent is written; the rider's body has to follow through the hierarchy.
  platform->transform()->setPosition({5, 0, 0});
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 5, 0}, Vector3::down(), &hit, 10.f, Physics::AllLayers()));
  // The probe ball started at the rider's destination with its top also at y = 1.5, so the height
  // alone could not tell the two apart.
  EXPECT_EQ(hit.collider->gameObject()->name(), "Rider");
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST_F(PhysicsBody, SettingsChangedByCodeApplyBeforeTheNextCall) {
  Ground();
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->isKinematic = true;
  Steps(5);
  rb->AddForce({0, 10, 0}, ForceMode::VelocityChange);  // ignored while kinematic
  Steps(1);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 1e-4f);
  // The game's knock-back: make dynamic, zero the velocity, push, in one go.
  rb->isKinematic = false;
  // The order matters: a push made while the body is still kinematic is ignored, and zeroing the
  // velocity after the push would erase it. No step runs in between, so each change must count for
  // the next call.
  rb->setVelocity(Vector3::zero());
  rb->AddForce({5, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 5.f, 1e-4f);
  Steps(1);
  // One step at 5 units per second covers about 0.1; the bound leaves room for contact with the
  // ground.
  EXPECT_GT(ball->transform()->position().x, 0.05f);
}

TEST_F(PhysicsBody, NonFiniteNumbersFromCodeAreRefusedAndTheWorldCarriesOn) {
  Ground();
  GameObject* ball = Ball("Ball", {0, 2, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  GameObject* crate = Box("Crate", {3, 0.5f, 0}, {1, 1, 1});
  // Capturing starts before the first bad value, so that the message is caught whenever it is
  // logged.
  LogCapture log;
  const float nan = std::nanf("");
  rb->setVelocity({nan, 0, 0});
  rb->AddForce({0, std::numeric_limits<float>::infinity(), 0}, ForceMode::Impulse);
  rb->MovePosition({nan, nan, nan});
  rb->mass = nan;
  rb->drag = nan;
  crate->GetComponent<BoxCollider>()->size = {nan, 1, 1};
  crate->transform()->setPosition({nan, 0, 0});
  EXPECT_FALSE(Physics::Raycast({nan, 5, 0}, Vector3::down()));
  Steps(100);
  EXPECT_TRUE(log.ContainsPrefix("Physics: ignored a value that is not a finite number"));
  // The ball falls from y = 2 and rests as usual, so none of the refused values reached its
  // motion.
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down()));
}

}  // namespace
}  // namespace physics_test
