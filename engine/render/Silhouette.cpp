#include "engine/render/Silhouette.h"

#include <array>
#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Edges per end and the largest shape (pixels across) each is drawn for: a polygon of n sides strays
// r (1 - cos(pi / n)) from its circle, under half a pixel up to these sizes.
struct Level {
  int steps;
  float belowPixels;
};
constexpr std::array<Level, 5> kLevels{{{4, 12.f}, {6, 28.f}, {8, 50.f}, {12, 110.f}, {16, 1e30f}}};

struct SilhouetteCache {
  std::array<MeshPtr, kLevels.size()> meshes;
};

}  // namespace

MeshPtr Silhouette::Build(int steps) {
  auto m = std::make_shared<Mesh>("Silhouette");
  std::vector<Vector3> corners;
  // Half a turn on the segment's far end (+1), from one side to the other, then half a turn on its near end
  // (-1): the two straight sides join the ends' first and last corners.
  for (float end : {1.f, -1.f})
    for (int i = 0; i <= steps; ++i) {
      const float a = Mathf::PI * (static_cast<float>(i) / static_cast<float>(steps) - 0.5f) + (end < 0 ? Mathf::PI : 0.f);
      corners.emplace_back(std::cos(a), std::sin(a), end);
    }
  std::vector<uint32_t> idx;
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) idx.insert(idx.end(), {0, i, i + 1});
  const size_t n = corners.size();
  m->SetVertices(std::move(corners));
  m->SetNormals(std::vector<Vector3>(n, Vector3::back()));
  m->SetTriangles(std::move(idx));
  // The vertices say nothing of where it is drawn: no bounds to cull by (the part's own renderer has them).
  m->SetBounds(Bounds());
  return m;
}

const Mesh* Silhouette::ForPixels(float pixels) {
  size_t level = 0;
  while (level + 1 < kLevels.size() && pixels >= kLevels[level].belowPixels) ++level;
  static thread_local SilhouetteCache fallback;
  Runtime* rt = Runtime::Current();
  MeshPtr& slot = (rt ? rt->Statics<SilhouetteCache>() : fallback).meshes[level];
  if (!slot) slot = Build(kLevels[level].steps);
  return slot.get();
}

}  // namespace engine
