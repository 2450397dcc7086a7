// Shapes answered without the solver (bounds, closest point, triangles) and mesh colliders in the world.
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/content/ReadContext.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsShapes = PhysicsTest;

// One shape with a point outside it and the point on its surface that should answer, both in world
// space.
struct ClosestCase {
  const char* name;
  // Adds the collider to an object that already has its pose and returns it as the base type. The
  // test body can then treat the four shapes alike.
  std::function<Collider*(GameObject*)> make;
  Vector3 query, expected;
};

class PhysicsClosestPoints : public PhysicsShapes, public ::testing::WithParamInterface<ClosestCase> {};

// Every shape sits on an object at (10, 0, 0), turned 90 degrees about y and scaled by 2.
TEST_P(PhysicsClosestPoints, MatchTheShapeInTheWorld) {
  const ClosestCase& c = GetParam();
  GameObject* go = GameObject::Create("Shape");
  // The turn takes local +z to world +x and the scale doubles sizes and centre offsets, so a shape
  // that ignores either one gives a wrong answer.
  go->transform()->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
  go->transform()->setLocalScale({2, 2, 2});
  Collider* col = c.make(go);
  Vector3 p = col->ClosestPoint(c.query);
  EXPECT_NEAR((p - c.expected).magnitude(), 0.f, 1e-4f) << c.name << " got " << p.x << "," << p.y << "," << p.z;
  // Inside points answer themselves, and the bounds hold the answer.
  EXPECT_EQ(col->ClosestPoint(col->bounds().center), col->bounds().center);
  Bounds b = col->bounds();
  // A little slack, because the answer lies right on the edge of the bounds and rounding may put
  // it just outside.
  b.Expand(1e-4f);
  EXPECT_TRUE(b.Contains(p));
}

INSTANTIATE_TEST_SUITE_P(
    All, PhysicsClosestPoints,
    ::testing::Values(
        // Box 1 x 1 x 3 (local z long): after the turn and scale it spans x 7..13, y -1..1, z -1..1.
        ClosestCase{"box", [](GameObject* g) -> Collider* {
                      auto* b = g->AddComponent<BoxCollider>();
                      // Half of 3 x 2 reaches 3 along world x and half of 1 x 2 reaches 1 in y.
                      // The query (20, 5, 0) is therefore cut back to (13, 1, 0).
                      b->size = {1, 1, 3};
                      return b;
                    }, {20, 5, 0}, {13, 1, 0}},
        ClosestCase{"sphere", [](GameObject* g) -> Collider* {
                      auto* s = g->AddComponent<SphereCollider>();
                      // The radius is 1 after scaling, so from straight above the answer is the
                      // top of the sphere at y = 1.
                      s->center = {0, 0, 1};  // local +z is world +x after the turn: centre at x 12
                      return s;
                    }, {12, 5, 0}, {12, 1, 0}},
        ClosestCase{"capsule", [](GameObject* g) -> Collider* {
                      auto* c = g->AddComponent<CapsuleCollider>();
                      // It covers x 8 to 12, and a query on its axis ends at the tip of the cap.
                      c->direction = 2;  // along local z, world x: 4 long, radius 1 after scale
                      return c;
                    }, {20, 0, 0}, {12, 0, 0}},
        ClosestCase{"mesh", [](GameObject* g) -> Collider* {
                      auto* m = g->AddComponent<MeshCollider>();
                      // A flat triangle at y = 0 around the object's position, so a point 3 above
                      // it drops straight down onto it.
                      m->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
                      return m;
                    }, {10, 3, 0}, {10, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsShapes, TriangleMeshGroundHoldsABallAndConvexMeshesRoll) {
  GameObject* ground = GameObject::Create("Ground");
  auto* mesh = ground->AddComponent<MeshCollider>();
  // Two triangles make the square. Both are wound so that the cross product of their edges points
  // up, towards the ball.
  mesh->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
  GameObject* ball = Ball("Ball", {0, 2, 0});
  // A tetrahedron on a body collides as its hull.
  GameObject* rock = GameObject::Create("Rock");
  rock->transform()->setPosition({3, 2, 0});
  auto* hull = rock->AddComponent<MeshCollider>();
  hull->convex = true;
  // No indices are given: a convex hull is defined by its points alone.
  hull->SetMesh({{0, 0.5f, 0}, {-0.5f, -0.3f, -0.5f}, {0.5f, -0.3f, -0.5f}, {0, -0.3f, 0.5f}}, {});
  rock->AddComponent<Rigidbody>();
  Steps(100);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
  // The rock may settle on any of its faces, so its lowest point is checked and not its centre.
  EXPECT_NEAR(rock->GetComponent<MeshCollider>()->bounds().min().y, 0.f, 0.05f);
  // Overlaps against triangles and hulls are Bullet's; against primitives they are exact.
  auto overlapNames = [](const Vector3& c, float r) {
    std::vector<std::string> out;
    for (Collider* col : Physics::OverlapSphere(c, r)) out.push_back(col->gameObject()->name());
    return out;
  };
  // A sphere of 0.5 at height 0.3 reaches below the surface at 0; at 0.6 it ends 0.1 above it. x =
  // -5 is clear of both the ball and the rock.
  EXPECT_EQ(overlapNames({-5, 0.3f, 0}, 0.5f), std::vector<std::string>{"Ground"});
  EXPECT_TRUE(overlapNames({-5, 0.6f, 0}, 0.5f).empty());
  EXPECT_EQ(overlapNames(rock->transform()->position(), 0.1f), std::vector<std::string>{"Rock"});
  std::vector<Vector3> v;
  std::vector<int> idx;
  mesh->AppendWorldTriangles(v, idx);
  // Appends to the arrays the mesh has already filled, so the ball's indices must count from the
  // vertices that are there. The checks below want whole triangles, no index past the end, and the
  // first vertex unchanged.
  ball->GetComponent<SphereCollider>()->AppendWorldTriangles(v, idx);
  EXPECT_EQ(idx.size() % 3, 0u);
  for (int i : idx) ASSERT_LT(i, static_cast<int>(v.size()));
  EXPECT_EQ(v[0], Vector3(-10, 0, -10));
}

TEST_F(PhysicsShapes, MeshColliderWithoutMeshAsksTheMeshSource) {
  GameObject* go = GameObject::Create("Piece");
  // Inactive while the collider is added, so the source can be installed before the collider is
  // first enabled.
  go->SetActive(false);
  auto* m = go->AddComponent<MeshCollider>();
  SetCollisionMeshSource([](const GameObject& g) -> std::shared_ptr<const CollisionMesh> {
    // Answers only for this object; the others get no mesh.
    if (g.name() != "Piece") return nullptr;
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}};
    mesh->indices = {0, 1, 2};
    return mesh;
  });
  go->SetActive(true);
  // Activating the object is what fetched the mesh, and the ray shows that it also reached the
  // world, without a step.
  ASSERT_TRUE(m->sharedMesh);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down()));
}

TEST_F(PhysicsShapes, ContentReadsMeshesAndRejectsBadIndices) {
  nlohmann::json ok = nlohmann::json::parse(R"({"name": "M", "components": [{"type": "MeshCollider", "convex": true,
      "sharedMesh": {"vertices": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0, 1, 2]}}]})");
  ReadContext ctx("test.json");
  std::unique_ptr<GameObject> go = ContentLoader::ReadPrefab(ok, ctx);
  ASSERT_TRUE(go);
  auto* m = go->GetComponent<MeshCollider>();
  ASSERT_TRUE(m && m->sharedMesh);
  EXPECT_TRUE(m->convex);
  EXPECT_EQ(m->sharedMesh->triangleCount(), 1);
  auto copy = CloneHierarchy(go.get());
  EXPECT_EQ(copy->GetComponent<MeshCollider>()->sharedMesh, m->sharedMesh);  // shared, not copied
  nlohmann::json bad = ok;
  // With three vertices the valid indices are 0 to 2. The rest of the prefab is unchanged, so the
  // 7 alone must cause the error.
  bad["components"][0]["sharedMesh"]["indices"] = {0, 1, 7};
  ReadContext ctx2("test.json");
  EXPECT_THROW(ContentLoader::ReadPrefab(bad, ctx2), ContentError);
}

TEST_F(PhysicsShapes, SameSceneTwiceGivesTheSameResultBitForBit) {
  // Each call builds its own runtime with the same seed and returns plain floats, as the balls do
  // not outlive it.
  auto run = [] {
    Runtime rt(RuntimeOptions{.headless = true, .seed = 1});
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
    std::vector<GameObject*> balls;
    for (int i = 0; i < 20; ++i) {
      GameObject* b = GameObject::Create("B");
      // Ball 7, for example, starts at (-0.2, 5.9, 0.3). Balls five apart share the same x and
      // drop onto each other, so the result depends on many contacts and on the order they are
      // solved in.
      b->transform()->setPosition({(i % 5) * 0.9f - 2.f, 1.f + i * 0.7f, (i / 5) * 0.3f});
      b->AddComponent<SphereCollider>()->radius = 0.4f;
      b->AddComponent<Rigidbody>();
      balls.push_back(b);
    }
    rt.Run(200, 0.02f);
    std::vector<float> out;
    for (auto* b : balls) {
      Vector3 p = b->transform()->position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  std::vector<float> a = run();
  // Compares the floats exactly, with no tolerance: the smallest difference in any of the 60
  // coordinates fails.
  EXPECT_EQ(a, run());
}

}  // namespace
}  // namespace physics_test
