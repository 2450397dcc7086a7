/*
 * Keeps enabled drawables listed in the RenderWorld and gives a renderer private copies of its
 * materials on request. Both material() and materials() go through Instance, which records in
 * instanced_ which slots are already private.
 */
#include "engine/render/Renderable.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderFields.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Renderable) {
  f.Field("materials", &Renderable::sharedMaterials).Field("sortingOrder", &Renderable::sortingOrder);
}

void Renderable::setSharedMaterial(MaterialPtr m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials[0] = std::move(m);
  // The slot holds a shared material again, so the next material() call has to copy it before
  // handing it out for editing.
  if (!instanced_.empty()) instanced_[0] = false;
}

Material* Renderable::Instance(size_t i) {
  if (sharedMaterials.size() <= i) sharedMaterials.resize(i + 1);
  if (instanced_.size() < sharedMaterials.size()) instanced_.resize(sharedMaterials.size(), false);
  // A null slot gets a new material even when its flag is set, as sharedMaterials is public and
  // can be changed directly.
  if (!instanced_[i] || !sharedMaterials[i]) {
    sharedMaterials[i] = sharedMaterials[i] ? std::make_shared<Material>(*sharedMaterials[i])
                                            : std::make_shared<Material>(ShaderKind::LitFlat);
    instanced_[i] = true;
  }
  return sharedMaterials[i].get();
}

Material* Renderable::material() { return Instance(0); }

std::vector<Material*> Renderable::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(Instance(i));
  return out;
}

Bounds Renderable::bounds() const { return Bounds(transform()->position(), Vector3()); }

void Renderable::OnEnable() { RenderWorld::Add(RenderWorld::Get().renderables, this); }
void Renderable::OnDisable() {
  if (auto* w = RenderWorld::Find()) RenderWorld::Remove(w->renderables, this);
}

}  // namespace engine
