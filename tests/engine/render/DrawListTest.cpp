// What a camera would draw, built on the CPU: culling by view and layer, blending order, geometry of lines,
// trails, particles and shadows.
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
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
  for (int i = 0; i < 4; ++i) {
    mover->transform()->setPosition({static_cast<float>(i) * 0.5f, 0, 0});
    rt.Step(0.02f);
  }
  EXPECT_EQ(trail->positionCount(), 4);
  FrameDrawList list;
  DrawListBuilder::Build(*cam, list);
  ASSERT_EQ(list.geometry.size(), 3u);
  ASSERT_EQ(list.shadows.size(), 1u);
  size_t total = 0;
  for (const auto& g : list.geometry) {
    EXPECT_EQ(g.count % 3, 0u);
    total += g.count;
  }
  EXPECT_EQ(total + 6, list.vertices.size());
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
