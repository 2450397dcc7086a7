// Instanced mesh drawing, CPU side: groups a frame's opaque draws into batches of one mesh and one render state
// (render queue, shader, texture, outlined or not, lit per vertex or per pixel) with a transform, a normal matrix and the material's colours
// per instance, small things' batches before big surfaces'; transparent draws become batches of one, in their
// blended order. Needs no GPU.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

// One instance as the vertex shader reads it (attributes 4 to 14).
struct MeshInstance {
  float model[16];         // column-major
  float normal[12];        // inverse transpose of the upper 3x3, three columns padded to four floats
  float color[4];          // "_Color" (the gradient's bottom)
  float topColor[4];       // "_TopColor", else the colour
  float outlineColor[4];   // "_OutlineColor", else a dark shade of the colour
  float params[4];         // x: outline width in pixels at a 960-pixel-high frame (0: none)
};

struct MeshBatch {
  const Mesh* mesh = nullptr;
  const Mesh* outlineMesh = nullptr;   // drawn in the outline pass
  const Material* material = nullptr;  // the first instance's: shader, texture and gradient range of the batch
  size_t first = 0, count = 0;         // into MeshBatcher::instances()
  bool outlined = false;               // drawn again in the outline pass
  bool vertexLit = false;              // lit at the vertices (MeshDraw::vertexLit)
  bool silhouette = false;             // outlineMesh is a Silhouette of the mesh's round shape
  float radius = 0.f;                  // the largest of its instances'
};

class MeshBatcher {
 public:
  static constexpr float kDefaultOutline = 2.5f;  // ink outline of lit materials, pixels at a 960-pixel frame

  void Build(const FrameDrawList& list);
  const std::vector<MeshInstance>& instances() const { return instances_; }
  const std::vector<MeshBatch>& opaque() const { return opaque_; }
  // One batch per entry of list.transparent, same index.
  const std::vector<MeshBatch>& transparent() const { return transparent_; }

  static MeshInstance InstanceOf(const MeshDraw& d);
  static bool Outlined(const Material& m);

 private:
  std::vector<MeshInstance> instances_;
  std::vector<MeshBatch> opaque_, transparent_;
  std::vector<size_t> order_;
};

}  // namespace engine
