// Draws the MeshFilter's mesh of its object with its materials (one per submesh; extra materials draw the
// whole mesh again, as an overlay).
#pragma once
#include "engine/render/Renderable.h"

namespace engine {

class Mesh;

class MeshRenderer : public Renderable {
  ENGINE_COMPONENT(MeshRenderer, Renderable)
 public:
  Bounds bounds() const override;
  const Mesh* drawnMesh() const;  // the filter's mesh, or null
};

}  // namespace engine
