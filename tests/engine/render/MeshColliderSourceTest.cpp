// A mesh collider with no mesh of its own takes the shape its object's mesh filter draws.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"

using namespace engine;

// Casts a ray along z at an object whose collider was never given a mesh, and expects it to hit
// the cube held by the mesh filter.
TEST(MeshColliderSource, ColliderWithoutMeshUsesTheMeshFilter) {
  Runtime rt{RuntimeOptions{}};
  rt.scenes().RegisterScene(0, "S", [](Scene&, std::string&) { return true; });
  rt.scenes().LoadSceneImmediate(0);
  GameObject* go = GameObject::Create("Rock");
  go->transform()->setPosition({0, 0, 5});
  go->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(PrimitiveType::Cube);
  go->AddComponent<MeshCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 100.f));
  // The unit cube is centred at z = 5, so its near face lies at 5 - 0.5 = 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << "the cube's near face";
}
