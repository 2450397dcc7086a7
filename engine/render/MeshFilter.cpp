/*
 * Lets an object edit its mesh apart from others: mesh() replaces a sharedMesh not yet owned with
 * a copy, or a null one with an empty mesh.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/RenderFields.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(MeshFilter) { f.Field("mesh", &MeshFilter::sharedMesh); }

Mesh* MeshFilter::mesh() {
  if (!owned_ || !sharedMesh) {
    sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    owned_ = true;
  }
  return sharedMesh.get();
}

}  // namespace engine
