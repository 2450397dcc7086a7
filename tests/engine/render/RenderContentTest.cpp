// Rendering components read from content JSON, and copied by Instantiate.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/content/ReadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/tube/TubeRenderer.h"

using namespace engine;
using nlohmann::json;

// Reads a prefab from JSON, instantiates it and checks the copy, so a value has to survive both
// the read and the copy to pass.
TEST(RenderContent, PrefabWithMeshMaterialsParticlesAndCamera) {
  Runtime rt;
  json j = json::parse(R"({
    "name": "Effect",
    "components": [
      {"type": "MeshFilter", "mesh": "Cube"},
      {"type": "MeshRenderer", "materials": [{"shader": "Transparent", "_Color": "#ff000080", "_OutlineWidth": 3},
                                             "#00ff00"]},
      {"type": "Camera", "orthographic": true, "orthographicSize": 8, "clearFlags": "Gradient"}
    ],
    "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "looping": false,
      "startLifetime": [0.5, 1.5], "startSize": 0.2, "bursts": [{"time": 0, "count": 12}], "shapeType": "Sphere",
      "startColors": ["#ff0000", "#ffff00"], "sprite": "Star"}]}]
  })");
  ReadContext ctx("effect.json");
  auto tpl = ContentLoader::ReadPrefab(j, ctx);
  GameObject* go = Instantiate(tpl.get());
  auto* mf = go->GetComponent<MeshFilter>();
  ASSERT_NE(mf->sharedMesh, nullptr);
  EXPECT_EQ(mf->sharedMesh->name, "Cube");
  auto* mr = go->GetComponent<MeshRenderer>();
  // A material may be an object with a shader and properties, or just a colour string like the
  // second entry.
  ASSERT_EQ(mr->sharedMaterials.size(), 2u);
  EXPECT_EQ(mr->sharedMaterials[0]->shader, ShaderKind::Transparent);
  EXPECT_TRUE(mr->sharedMaterials[0]->isTransparent());
  // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(mr->sharedMaterials[0]->color().a, 128.f / 255.f, 1e-3f);
  EXPECT_FLOAT_EQ(mr->sharedMaterials[0]->GetFloat("_OutlineWidth"), 3.f);
  EXPECT_EQ(mr->sharedMaterials[1]->color(), Color::green());
  // The copy shares the template's materials until it asks for its own.
  auto* tplRenderer = tpl->GetComponent<MeshRenderer>();
  EXPECT_EQ(mr->sharedMaterials[0], tplRenderer->sharedMaterials[0]);
  mr->material()->setColor(Color::blue());
  EXPECT_NE(mr->sharedMaterials[0], tplRenderer->sharedMaterials[0]);
  // Blue has no red in it, so a red of 1 here shows that the write above went to the copy's own
  // material and not to the template's.
  EXPECT_EQ(tplRenderer->sharedMaterials[0]->color().r, 1.f);
  auto* cam = go->GetComponent<Camera>();
  EXPECT_TRUE(cam->orthographic);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::Gradient);
  // The particle system sits on the child object Sparks, so a lookup on the root alone would not
  // find it.
  auto* ps = go->GetComponentInChildren<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // A pair of numbers in the JSON is read as the low and high end of a range.
  EXPECT_EQ(ps->startLifetime, ParticleRange(0.5f, 1.5f));
  EXPECT_EQ(ps->sprite, ParticleSprite::Star);
  rt.Step(0.05f);  // plays on awake
  // The JSON sets no emission rate, and in so short a step the burst of 12 at time 0 accounts for
  // the whole count.
  EXPECT_EQ(ps->particleCount(), 12);
}

// Each string holds one mistake: an unknown mesh, an unknown material key, an asset path with a
// parent step, and an unknown shader. Each must raise ContentError with the content file's name in
// its text, so that an author can find the file. An exception of another type is not caught here
// and fails the test.
TEST(RenderContent, BadMaterialsAndMeshesNameThePath) {
  Runtime rt;
  for (const char* bad : {R"({"name": "X", "components": [{"type": "MeshFilter", "mesh": "Teapot"}]})",
                          R"({"name": "X", "components": [{"type": "MeshRenderer", "materials": [{"colour": 1}]}]})",
                          R"({"name": "X", "components": [{"type": "MeshRenderer", "materials": ["asset:../secret"]}]})",
                          R"({"name": "X", "components": [{"type": "MeshRenderer", "materials": [{"shader": "Glow"}]}]})"}) {
    ReadContext ctx("bad.json");
    try {
      ContentLoader::ReadPrefab(json::parse(bad), ctx);
      // Reached only if the read accepted the bad input. It records a failure without leaving the
      // loop, so the remaining strings are still tried.
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
    }
  }
}

// If the copied tube shared its mesh with the original, giving the copy new points would reshape
// both, and the original's width below would change too.
TEST(RenderContent, InstantiatedTubesGetTheirOwnMesh) {
  Runtime rt;
  GameObject* a = GameObject::Create("Part");
  auto* tube = a->AddComponent<TubeRenderer>();
  tube->dynamicMesh = true;
  tube->SetPoints({{0, 0, 0}, {1, 0, 0}});
  GameObject* b = Instantiate(a);
  auto* copy = b->GetComponent<TubeRenderer>();
  copy->SetPoints({{0, 0, 0}, {0, 3, 0}});
  // Radius 0.5 (the default), round ends: one radius past each end point.
  EXPECT_NEAR(a->GetComponent<MeshRenderer>()->bounds().size().x, 2.f, 0.01f);
  // The copy is 3 long plus 0.5 at each end, so 4. The original is 1 long plus the same ends, so
  // 2.
  EXPECT_NEAR(b->GetComponent<MeshRenderer>()->bounds().size().y, 4.f, 0.01f);
  EXPECT_NE(a->GetComponent<MeshFilter>()->sharedMesh, b->GetComponent<MeshFilter>()->sharedMesh);
}

// A renderer's world box: turned and stretched, it is the box around the eight turned corners; the filter it
// draws follows the object's components when one is removed or added, and a copy draws its own.
TEST(RenderContent, MeshRendererBoundsAndFilterFollowTheObject) {
  Runtime rt;
  GameObject* go = GameObject::Create("Box");
  go->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(PrimitiveType::Cube);
  auto* r = go->AddComponent<MeshRenderer>();
  go->transform()->setPosition({1, 2, 3});
  go->transform()->setRotation(Quaternion::Euler(30, 45, 10));
  go->transform()->setLocalScale({2, 0.5f, 1});
  Bounds corners;
  const Matrix4x4& w = go->transform()->localToWorldMatrix();
  auto c = r->drawnMesh()->bounds().Corners();
  // The expected box starts as a single point on a real corner, which keeps any other point, such
  // as the origin, from being counted in it.
  corners = Bounds(w.MultiplyPoint3x4(c[0]), Vector3());
  for (const Vector3& p : c) corners.Encapsulate(w.MultiplyPoint3x4(p));
  // The renderer's own result, compared axis by axis with the box built from the corners above.
  const Bounds b = r->bounds();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.min()[i], corners.min()[i], 1e-5f);
    EXPECT_NEAR(b.max()[i], corners.max()[i], 1e-5f);
  }

  // No step runs between this removal and the check, so the filter must be gone at once and the
  // renderer must not go on drawing from the old one.
  Object::DestroyImmediate(go->GetComponent<MeshFilter>());
  EXPECT_EQ(r->drawnMesh(), nullptr);
  go->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(PrimitiveType::Sphere);
  // Stops the test here on null, since the next line reads through the pointer.
  ASSERT_NE(r->drawnMesh(), nullptr);
  EXPECT_EQ(r->drawnMesh()->name, "Sphere");
  GameObject* copy = Instantiate(go);
  // Changing the copy's filter must show in the copy's renderer only. Had the copied renderer kept
  // a link to the original's filter, it would still report Sphere.
  copy->GetComponent<MeshFilter>()->sharedMesh = Primitives::Get(PrimitiveType::Capsule);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->drawnMesh()->name, "Capsule");
  EXPECT_EQ(r->drawnMesh()->name, "Sphere");
}
