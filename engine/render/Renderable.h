// Base of everything drawn in the 3D scene (mesh, line, trail and particle renderers): its materials, and
// the world bounds used for culling and sorting.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Renderable : public Behaviour {
  ENGINE_COMPONENT(Renderable, Behaviour)
 public:
  std::vector<MaterialPtr> sharedMaterials;  // content: "materials"
  int sortingOrder = 0;                      // transparent pass: higher draws later (on top)

  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void setSharedMaterial(MaterialPtr m);
  // This renderer's own copy of the first material (made from the shared one on first use; a white lit
  // material when there is none), so that changing it changes no other object.
  Material* material();
  // Own copies of every material.
  std::vector<Material*> materials();

  // World-space box around what is drawn.
  virtual Bounds bounds() const;
  bool isVisible() const { return isActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Material* Instance(size_t i);
  std::vector<bool> instanced_;  // per slot: the material is already this renderer's own
};

}  // namespace engine
