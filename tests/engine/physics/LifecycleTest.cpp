// Bodies and colliders follow their components' lifecycle: enable, disable, SetActive, destroy, copies, scenes.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsLifecycle = PhysicsTest;

// Takes one object through inactive, active, body disabled and destroyed, checking the world's
// counts at each stage as well as what the object does.
TEST_F(PhysicsLifecycle, SetActiveAndEnabledAddAndRemoveBodiesAndColliders) {
  PhysicsWorld& world = PhysicsWorld::Get();
  GameObject* ball = Ball("Ball", {0, 5, 0});
  // A child collider joins the body of its parent: two colliders but one body.
  GameObject* child = Box("Child", {0, 5, 1}, {1, 1, 1}, ball->transform());
  EXPECT_EQ(world.bodyCount(), 1);
  EXPECT_EQ(world.colliderCount(), 2);
  ball->SetActive(false);
  EXPECT_EQ(world.bodyCount(), 0);
  EXPECT_EQ(world.colliderCount(), 0);
  Steps(10);
  EXPECT_NEAR(ball->transform()->position().y, 5.f, 1e-5f);  // an inactive body does not fall
  ball->SetActive(true);
  Steps(10);
  // 0.2 seconds of fall is about 0.2 units, so roughly 4.8 shows that the reactivated body is
  // simulated again.
  EXPECT_LT(ball->transform()->position().y, 4.9f);
  // Without its Rigidbody the object's colliders are static and stay where they are.
  ball->GetComponent<Rigidbody>()->setEnabled(false);
  // Disabling the Rigidbody removes the body only; the colliders remain and can still be hit by
  // the ray below.
  EXPECT_EQ(world.bodyCount(), 0);
  EXPECT_EQ(child->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  float y = ball->transform()->position().y;
  Steps(10);
  EXPECT_EQ(ball->transform()->position().y, y);
  RaycastHit hit;
  // At z = 1 the ray passes the ball, which ends at z = 0.5, and can only meet the child.
  ASSERT_TRUE(Physics::Raycast({0, 10, 1}, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider->gameObject(), child);
  EXPECT_EQ(hit.rigidbody, nullptr);
  Destroy(ball);
  // The step after Destroy gives the removal time to happen before the world is counted.
  Steps(1);
  EXPECT_EQ(world.colliderCount(), 0);
  EXPECT_FALSE(Physics::Raycast({0, 10, 1}, Vector3::down(), &hit));
}

TEST_F(PhysicsLifecycle, RigidbodyAddedAtRunTimeTakesOverTheObjectsColliders) {
  // The game launches a projectile by adding a body with gravity off to a copied piece and pushing it.
  Ground();
  GameObject* piece = Box("Piece", {0, 2, 0}, {0.2f, 0.2f, 0.2f});
  // Lets the piece live as a static collider first, so that the body added next has to take over a
  // shape already in the world.
  Steps(2);
  auto* rb = piece->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->AddForce({0, 0, 5}, ForceMode::Impulse);
  EXPECT_EQ(piece->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  Steps(10);
  // The impulse of 5 gives 5 units per second at mass 1, and 10 steps last 0.2 seconds: one unit
  // along z.
  EXPECT_NEAR(piece->transform()->position().z, 1.f, 1e-3f);
  EXPECT_NEAR(piece->transform()->position().y, 2.f, 1e-4f);
}

TEST_F(PhysicsLifecycle, ReparentingMovesCollidersBetweenBodiesAndTheStaticWorld) {
  GameObject* cart = Ball("Cart", {0, 5, 0});
  cart->GetComponent<Rigidbody>()->useGravity = false;
  GameObject* post = Box("Post", {3, 5, 0}, {1, 1, 1});
  Steps(2);
  EXPECT_EQ(post->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  // Reparenting keeps the world position: the ray below still looks for the post at x = 3.
  post->transform()->SetParent(cart->transform());
  cart->GetComponent<Rigidbody>()->setVelocity({0, 0, 5});
  Steps(10);  // the post rides along
  RaycastHit hit;
  // The cart has moved one unit, so the post's centre is at z = 1, right under the ray.
  ASSERT_TRUE(Physics::Raycast({3, 10, 1}, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider->gameObject(), post);
  EXPECT_EQ(hit.rigidbody, cart->GetComponent<Rigidbody>());
  post->transform()->SetParent(nullptr);
  Steps(10);  // left behind, static again
  ASSERT_TRUE(Physics::Raycast({3, 10, 1}, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider->gameObject(), post);
  EXPECT_EQ(hit.rigidbody, nullptr);
  // By now the cart has gone on to z = 2. The post covers z 0.5 to 1.5, so a miss here shows that
  // it did not follow.
  EXPECT_FALSE(Physics::Raycast({3, 10, 2}, Vector3::down(), &hit, 100.f));
}

TEST_F(PhysicsLifecycle, InstantiatedCopiesGetTheirOwnBodies) {
  GameObject* tmpl = Ball("Template", {0, 0, 0});
  tmpl->GetComponent<SphereCollider>()->radius = 0.25f;
  tmpl->GetComponent<Rigidbody>()->useGravity = false;
  tmpl->GetComponent<Rigidbody>()->mass = 3.f;
  // Switched off before copying, so the copies start inactive and the template itself adds no body
  // to the count of 2.
  tmpl->SetActive(false);
  GameObject* a = Instantiate(tmpl, {0, 0, 0}, Quaternion::identity());
  GameObject* b = Instantiate(tmpl, {3, 0, 0}, Quaternion::identity());
  a->GetComponent<Rigidbody>()->AddForce({3, 0, 0}, ForceMode::Impulse);  // 1 unit/s with mass 3
  a->SetActive(true);
  b->SetActive(true);
  // Same push, now on an active body. One second at 1 unit/s ends at x = 1; had the earlier push
  // been kept, it would be 2.
  a->GetComponent<Rigidbody>()->AddForce({3, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 2);
  Steps(50);
  EXPECT_NEAR(a->transform()->position().x, 1.f, 1e-3f);  // the push on the inactive copy did nothing
  EXPECT_NEAR(b->transform()->position().x, 3.f, 1e-4f);
  EXPECT_NEAR(a->GetComponent<SphereCollider>()->bounds().extents.x, 0.25f, 1e-5f);
}

TEST_F(PhysicsLifecycle, SceneUnloadRemovesEverythingWithoutCallbacks) {
  // Counters live outside the scene because the recorders that write to them are destroyed with
  // it.
  int built = 0, exits = 0;
  // Runs for each load of the scene, so built tells how many times it was really set up.
  rt.scenes().RegisterScene(0, "Arena", [&](Scene&, std::string&) {
    ++built;
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    ground->AddComponent<Recorder>()->exitCounter = &exits;
    // Placed exactly on the ground, so contact starts without a fall.
    GameObject* ball = Ball("Ball", {0, 0.5f, 0});
    ball->AddComponent<Recorder>()->exitCounter = &exits;
    return true;
  });
  SceneManager::LoadScene(0);
  Steps(5);
  ASSERT_EQ(built, 1);
  auto* ground = GameObject::Find("Ground")->GetComponent<Recorder>();
  EXPECT_EQ(ground->Count("CollisionEnter Ball"), 1);
  EXPECT_EQ(PhysicsWorld::Get().touchingPairCount(), 1);
  LogCapture log;
  // Loading the scene over itself destroys the old objects. The pointer in ground is dead after
  // the next step, which is why the recorder is looked up again as fresh.
  SceneManager::LoadScene(0);
  Steps(1);
  EXPECT_EQ(built, 2);
  // Exactly one scene's worth: leftovers of the old one would raise the counts.
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 2);
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1);
  Steps(3);
  auto* fresh = GameObject::Find("Ground")->GetComponent<Recorder>();
  EXPECT_EQ(fresh->Count("CollisionEnter Ball"), 1);
  EXPECT_EQ(PhysicsWorld::Get().touchingPairCount(), 1);
  EXPECT_EQ(exits, 0);  // tearing the old scene down told nobody
}

}  // namespace
}  // namespace physics_test
