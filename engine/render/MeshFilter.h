// Holds the mesh a MeshRenderer on the same object draws.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
  ENGINE_COMPONENT(MeshFilter, Component)
 public:
  MeshPtr sharedMesh;  // content: "mesh", a primitive name

  // This object's own copy of the mesh (made from the shared one on first use), safe to edit.
  Mesh* mesh();
  void setMesh(MeshPtr m) {
    sharedMesh = std::move(m);
    owned_ = true;
  }

 private:
  bool owned_ = false;
};

}  // namespace engine
