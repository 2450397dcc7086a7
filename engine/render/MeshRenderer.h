// Draws the MeshFilter's mesh of its object with its materials (one per submesh; extra materials draw the
// whole mesh again, as an overlay).
#pragma once
#include <cstdint>

#include "engine/render/Renderable.h"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer : public Renderable {
  ENGINE_COMPONENT(MeshRenderer, Renderable)
 public:
  Bounds bounds() const override;
  const Mesh* drawnMesh() const;  // the filter's mesh, or null

 private:
  // The filter, found again only when the object's components change (its subtree version moves with them).
  mutable const MeshFilter* filter_ = nullptr;
  mutable uint64_t filterVersion_ = 0;
};

}  // namespace engine
