// What a camera would draw, built on the CPU: culling by view and layer, blending order, geometry of lines,
// trails, particles and shadows.
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {
Camera* MakeCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->transform()->setPosition({0, 0, -10});
  return go->AddComponent<Camera>();
}
MeshRenderer* MakeCube(Vector3 pos, Color c, int layer = 0) {
  GameObject* go = GameObject::Create("Cube");
  go->setLayer(layer);
  go->transform()->setPosition(pos);
  go->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(PrimitiveType::Cube);
  auto* r = go->AddComponent<MeshRenderer>();
  r->setSharedMaterial(std::make_shared<Material>(ShaderKind::LitFlat, c));
  return r;
}
}  // namespace

TEST(DrawList, CullsOutsideTheViewAndMaskedLayers) {
  Runtime rt;
  Camera* cam = MakeCamera();
  MakeCube({0, 0, 0}, Color::red());
  MakeCube({0, 0, -20}, Color::red());   // behind the camera
  MakeCube({100, 0, 0}, Color::red());   // far to the side
  MakeCube({1, 0, 0}, Color::red(), 5);  // on a masked layer
  MakeCube({2, 0, 0}, Color::red())->setEnabled(false);
  cam->cullingMask = ~(1 << 5);
  FrameDrawList list;
  DrawListBuilder::Build(*cam, list);
  EXPECT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.culled, 2);
}

TEST(DrawList, BlendedDrawsGoBackToFrontWithinSortingOrder) {
  Runtime rt;
  Camera* cam = MakeCamera();
  auto* near = MakeCube({0, 0, 0}, Color(1, 0, 0, 0.5f));
  auto* far = MakeCube({0, 0, 10}, Color(0, 1, 0, 0.5f));
  auto* onTop = MakeCube({0, 0, 20}, Color(0, 0, 1, 0.5f));
  onTop->sortingOrder = 1;
  MakeCube({0, 0, 5}, Color::white());
  FrameDrawList list;
  DrawListBuilder::Build(*cam, list);
  ASSERT_EQ(list.blended.size(), 3u);
  ASSERT_EQ(list.opaque.size(), 1u);
  auto materialAt = [&](size_t i) { return list.transparent[list.blended[i].index].material; };
  EXPECT_EQ(materialAt(0), far->sharedMaterial().get());
  EXPECT_EQ(materialAt(1), near->sharedMaterial().get());
  EXPECT_EQ(materialAt(2), onTop->sharedMaterial().get());
}

TEST(DrawList, LinesTrailsParticlesAndShadowsBecomeTriangles) {
  Runtime rt;
  Camera* cam = MakeCamera();
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->positions = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  line->numCapVertices = 2;
  auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->Emit(5);
  GameObject* mover = GameObject::Create("Mover");
  auto* trail = mover->AddComponent<TrailRenderer>();
  trail->time = 0.1f;
  trail->minVertexDistance = 0.1f;
  GameObject::Create("Shadowed")->AddComponent<BlobShadow>();
  GameObject* second = GameObject::Create("Shadowed too");
  second->transform()->setPosition({1, 0, 0});
  second->AddComponent<BlobShadow>();
  for (int i = 0; i < 4; ++i) {
    mover->transform()->setPosition({static_cast<float>(i) * 0.5f, 0, 0});
    rt.Step(0.02f);
  }
  EXPECT_EQ(trail->positionCount(), 4);
  FrameDrawList list;
  DrawListBuilder::Build(*cam, list);
  ASSERT_EQ(list.geometry.size(), 3u);
  ASSERT_EQ(list.shadows.size(), 1u);  // both discs in one draw
  EXPECT_EQ(list.shadows[0].count, 12u);
  size_t total = 0;
  for (const auto& g : list.geometry) {
    EXPECT_EQ(g.count % 3, 0u);
    total += g.count;
  }
  EXPECT_EQ(total + 12, list.vertices.size());
  // Two segments of two triangles, and two round caps of fans.
  const GeometryDraw* lineDraw = nullptr;
  for (const auto& g : list.geometry)
    if (g.mask == SpriteMask::None && g.count > 12) lineDraw = &g;
  ASSERT_NE(lineDraw, nullptr);
  // Old trail points fall off once they outlive the trail's time.
  rt.Run(10, 0.02f);
  EXPECT_LE(trail->positionCount(), 1);
}

TEST(DrawList, RibbonThroughRepeatedPointsStaysFinite) {
  std::vector<DrawVertex> out;
  std::vector<Vector3> pts{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  std::vector<float> widths(pts.size(), 0.2f);
  std::vector<Color> colors(pts.size(), Color::white());
  DrawListBuilder::Ribbon(pts, widths, colors, {0, 0, -10}, false, Vector3::forward(), 3, out);
  ASSERT_FALSE(out.empty());
  for (const auto& v : out) {
    EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
    EXPECT_LE(std::fabs(v.position.y), 0.1f + 1e-4f);  // the ribbon lies across its line, never longer
  }
  // A tap: one spot, drawn as a dot by the round caps.
  out.clear();
  DrawListBuilder::Ribbon({{2, 2, 0}, {2, 2, 0}}, {0.2f, 0.2f}, {Color::white(), Color::white()}, {0, 0, -10}, false,
                          Vector3::forward(), 3, out);
  EXPECT_FALSE(out.empty());
  for (const auto& v : out) EXPECT_LE(Vector3::Distance(v.position, {2, 2, 0}), 0.1f + 1e-4f);
}

// The shared sphere and capsule draw coarser as they shrink on screen: by distance, and by the width of a limb
// rather than its length; below the finest level they are lit per vertex. Their ink outlines are silhouettes fine
// enough for their largest axis on screen. A mesh of levels without a round shape outlines with hulls that may
// be a level coarser, never below eight sides unless the mesh itself is. A mesh that is edited, or a copy, has no
// stand-in and no round shape.
TEST(DrawList, RoundMeshesGetCoarserWhenSmallOnScreen) {
  Runtime rt;
  Screen::SetSize(540, 960);
  Camera* cam = MakeCamera();  // at z -10, 60 degrees: one unit at depth d covers about 831 / d pixels
  const MeshPtr sphere = Primitives::Get(PrimitiveType::Sphere), capsule = Primitives::Get(PrimitiveType::Capsule);
  ASSERT_TRUE(sphere->coarser() && sphere->coarser()->coarser());
  std::vector<const Mesh*> levels, capsuleLevels;
  for (const Mesh* m = sphere.get(); m; m = m->coarser()) levels.push_back(m);
  for (const Mesh* m = capsule.get(); m; m = m->coarser()) capsuleLevels.push_back(m);
  ASSERT_EQ(levels.size(), 5u);
  ASSERT_EQ(capsuleLevels.size(), 5u);
  for (const Mesh* m : capsuleLevels) ASSERT_TRUE(m->roundShape() && m->roundShape()->halfLength == 0.5f);
  // The same levels without their round shape, for the hulls.
  std::vector<MeshPtr> plain;
  for (const Mesh* m : levels) plain.push_back(std::make_shared<Mesh>(*m));
  for (size_t i = 0; i + 1 < plain.size(); ++i) plain[i]->SetCoarser(plain[i + 1], std::array{28.f, 12.f, 7.4f, 3.4f}[i]);
  enum Shape { kSphere, kCapsule, kPlain };
  struct Case {
    Shape shape;
    float z;
    Vector3 scale;
    int level;
    int outline;  // silhouette corners, or the hull's level of a plain mesh
    bool perPixel;
  } cases[] = {
      {kSphere, 0, {1, 1, 1}, 0, 26, true},      // 83 pixels across
      {kSphere, 30, {1, 1, 1}, 1, 14, false},    // 21
      {kSphere, 70, {1, 1, 1}, 2, 10, false},    // 10
      {kSphere, -9, {0.1f, 0.1f, 0.1f}, 0, 26, true},  // small but right in front of the camera: 83
      {kCapsule, 0, {0.1f, 1, 0.1f}, 2, 26, false},  // a long thin limb: 8 pixels wide, its ends 83 long
      {kCapsule, 0, {0.5f, 1, 0.5f}, 0, 26, true},   // 42 wide
      {kCapsule, 0, {0.06f, 1, 0.06f}, 3, 26, false},  // 5 wide: six sides
      {kSphere, 0, {0.04f, 0.05f, 0.02f}, 4, 10, false},  // an eye: 3.3 pixels, four sides; its outline eight
      {kPlain, 0, {1, 1, 1}, 0, 0, true},
      {kPlain, 30, {1, 1, 1}, 1, 2, false},
      {kPlain, 70, {1, 1, 1}, 2, 2, false},  // the hull stays at eight sides
      {kPlain, 0, {0.04f, 0.05f, 0.02f}, 4, 4, false},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Round");
    go->transform()->setPosition({0, 0, c.z});
    go->transform()->setLocalScale(c.scale);
    go->AddComponent<MeshFilter>()->sharedMesh = c.shape == kSphere ? sphere : c.shape == kCapsule ? capsule : plain[0];
    go->AddComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>(ShaderKind::LitFlat, Color::red()));
    FrameDrawList list;
    DrawListBuilder::Build(*cam, list);
    ASSERT_EQ(list.opaque.size(), 1u) << c.z;
    const MeshDraw& d = list.opaque[0];
    const std::string what = "shape " + std::to_string(c.shape) + " z " + std::to_string(c.z) + " scale " +
                             std::to_string(c.scale.x);
    EXPECT_EQ(d.vertexLit, !c.perPixel) << what;
    if (c.shape == kPlain) {
      EXPECT_EQ(d.mesh, plain[c.level].get()) << what;
      EXPECT_FALSE(d.silhouette) << what;
      EXPECT_EQ(d.outlineMesh, plain[c.outline].get()) << what;
    } else {
      EXPECT_EQ(d.mesh, (c.shape == kCapsule ? capsuleLevels : levels)[c.level]) << what;
      EXPECT_TRUE(d.silhouette) << what;
      ASSERT_NE(d.outlineMesh, nullptr);
      EXPECT_EQ(d.outlineMesh->vertexCount(), c.outline) << what;
    }
    go->SetActive(false);
  }
  Mesh copy(*sphere);
  EXPECT_EQ(copy.coarser(), nullptr);
  EXPECT_EQ(copy.roundShape(), nullptr);
  MeshPtr edited = Primitives::Create(PrimitiveType::Sphere);
  ASSERT_NE(edited->roundShape(), nullptr);
  edited->SetCoarser(Primitives::Create(PrimitiveType::Sphere), 100.f);
  edited->EditVertices()[0].y += 0.1f;
  EXPECT_EQ(edited->coarser(), nullptr);
  EXPECT_EQ(edited->roundShape(), nullptr);
}

// Every level of the round primitives is closed and outward, fewer triangles each, none without area (the
// poles' degenerate halves are left out).
TEST(DrawList, RoundPrimitiveLevelsHaveNoEmptyTriangles) {
  Runtime rt;
  for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule}) {
    size_t previous = SIZE_MAX;
    for (const Mesh* m = Primitives::Get(type).get(); m; m = m->coarser()) {
      const auto& v = m->vertices();
      const auto& t = m->triangles();
      EXPECT_LT(t.size(), previous);
      previous = t.size();
      for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        ASSERT_GT(face.magnitude(), 1e-6f) << Primitives::Name(type) << " triangle " << i / 3;
        EXPECT_GT(Vector3::Dot(face, v[t[i]]), 0.f) << Primitives::Name(type) << " triangle " << i / 3;  // outward
      }
      EXPECT_NEAR(m->bounds().extents.x, 0.5f, 1e-4f);
    }
  }
}
