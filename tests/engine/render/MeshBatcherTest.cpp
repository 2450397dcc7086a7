// Instanced batches: draws of one mesh and one render state share a batch whatever material instance they use,
// with each instance keeping its own transform and colours; outlined and plain, or textured and untextured,
// draws never share one; transparent draws stay one per batch in their blended order.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBatcher.h"

using namespace engine;

namespace {
MeshDraw At(const Mesh& mesh, const Material& m, float x) {
  return {&mesh, &m, Matrix4x4::TRS({x, 0, 0}, Quaternion::identity(), Vector3::one()), 0.f, 0};
}
}  // namespace

TEST(MeshBatcherTest, GroupsByMeshAndStateAndKeepsPerInstanceValues) {
  Mesh capsule("capsule"), cube("cube");
  Material red(ShaderKind::LitFlat, Color(1, 0, 0, 1)), blue(ShaderKind::LitFlat, Color(0, 0, 1, 1));
  Material flat(ShaderKind::LitFlat, Color(0, 1, 0, 1));
  flat.SetFloat("_OutlineWidth", 0.f);
  Material textured(ShaderKind::LitFlat);
  textured.mainTexture = "art/paper.png";
  Material glass(ShaderKind::Transparent, Color(1, 1, 1, 0.5f));

  FrameDrawList list;
  list.opaque = {At(capsule, red, 1), At(cube, red, 2), At(capsule, blue, 3), At(capsule, flat, 4),
                 At(capsule, textured, 5), At(capsule, red, 6)};
  list.transparent = {At(cube, glass, 7), At(capsule, glass, 8)};
  MeshBatcher b;
  b.Build(list);

  ASSERT_EQ(b.instances().size(), 8u);
  struct Want {
    const Mesh* mesh;
    size_t count;
    bool outlined;
    bool textured;
  };
  std::vector<Want> got;
  for (const MeshBatch& batch : b.opaque()) {
    got.push_back({batch.mesh, batch.count, batch.outlined, !batch.material->mainTexture.empty()});
    for (size_t i = batch.first; i < batch.first + batch.count; ++i) {
      const MeshInstance& in = b.instances()[i];
      EXPECT_EQ(in.params[0] > 0.f, batch.outlined) << "outline width follows the batch's pass";
      EXPECT_EQ(in.params[0], batch.outlined ? MeshBatcher::kDefaultOutline : 0.f);
    }
  }
  // Three red/blue capsules in one batch, the plain one, the textured one and the cube apart.
  size_t capsules = 0, batchesOfCapsules = 0;
  for (const Want& w : got)
    if (w.mesh == &capsule) capsules += w.count, ++batchesOfCapsules;
  EXPECT_EQ(capsules, 5u);
  EXPECT_EQ(batchesOfCapsules, 3u);
  EXPECT_EQ(b.opaque().size(), 4u);

  // The shared batch keeps each draw's own position and colour, in list order.
  for (const MeshBatch& batch : b.opaque()) {
    if (batch.mesh != &capsule || batch.count != 3) continue;
    const float xs[] = {1, 3, 6};
    const float reds[] = {1, 0, 1};
    for (size_t k = 0; k < 3; ++k) {
      const MeshInstance& in = b.instances()[batch.first + k];
      EXPECT_FLOAT_EQ(in.model[12], xs[k]);
      EXPECT_FLOAT_EQ(in.color[0], reds[k]);
      EXPECT_FLOAT_EQ(in.normal[0], 1.f);  // identity rotation and scale
    }
  }

  ASSERT_EQ(b.transparent().size(), 2u);
  EXPECT_EQ(b.transparent()[0].mesh, &cube);
  EXPECT_EQ(b.transparent()[1].count, 1u);
  EXPECT_FLOAT_EQ(b.instances()[b.transparent()[1].first].model[12], 8.f);
  EXPECT_FLOAT_EQ(b.instances()[b.transparent()[1].first].color[3], 0.5f);
}

// Big surfaces draw after the small things standing on them (so the depth test skips the ground under a crowd),
// whatever order the list has them in; a material's render queue still orders first.
TEST(MeshBatcherTest, DrawsBigSurfacesAfterSmallThingsWithinARenderQueue) {
  Mesh cube("cube"), capsule("capsule"), sphere("sphere");
  Material ground(ShaderKind::LitFlat), body(ShaderKind::LitFlat), late(ShaderKind::LitFlat);
  late.renderQueue = 1;
  auto sized = [](MeshDraw d, float radius) { d.radius = radius; return d; };
  FrameDrawList list;
  list.opaque = {sized(At(cube, ground, 0), 23.f), sized(At(capsule, body, 1), 0.3f),
                 sized(At(capsule, body, 2), 0.4f), sized(At(sphere, late, 3), 0.1f), sized(At(sphere, body, 4), 0.2f)};
  MeshBatcher b;
  b.Build(list);
  std::vector<std::pair<const Mesh*, int>> order;
  for (const MeshBatch& batch : b.opaque()) order.push_back({batch.mesh, batch.material->renderQueue});
  const std::vector<std::pair<const Mesh*, int>> want = {{&sphere, 0}, {&capsule, 0}, {&cube, 0}, {&sphere, 1}};
  EXPECT_EQ(order, want);
}

// A batch draws one outline hull for all its instances and lights them one way: draws of one mesh whose hulls
// differ (a far and a near one) or that are lit per vertex go to batches of their own; a draw without a coarser
// hull outlines with its own mesh.
TEST(MeshBatcherTest, DrawsOfOneMeshWithDifferentHullsOrLightDrawApart) {
  Mesh capsule("capsule"), coarse("capsule coarse");
  Material body(ShaderKind::LitFlat);
  auto hull = [](MeshDraw d, const Mesh* m) { d.outlineMesh = m; return d; };
  auto perVertex = [](MeshDraw d) { d.vertexLit = true; return d; };
  FrameDrawList list;
  list.opaque = {hull(At(capsule, body, 0), &coarse), At(capsule, body, 1), hull(At(capsule, body, 2), &coarse),
                 perVertex(hull(At(capsule, body, 3), &coarse))};
  MeshBatcher b;
  b.Build(list);
  std::vector<std::tuple<const Mesh*, size_t, bool>> got;
  for (const MeshBatch& batch : b.opaque()) {
    EXPECT_EQ(batch.mesh, &capsule);
    got.push_back({batch.outlineMesh, batch.count, batch.vertexLit});
  }
  std::sort(got.begin(), got.end());
  std::vector<std::tuple<const Mesh*, size_t, bool>> want = {{&capsule, 1, false}, {&coarse, 2, false}, {&coarse, 1, true}};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}
