/*
 * Enabled lights enter the render world's list and leave it when disabled; main() returns the
 * first active one in that list.
 */
#include "engine/render/Light.h"

#include "engine/content/Fields.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Light) {
  f.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambientColor", &Light::ambientColor)
      .Field("rimStrength", &Light::rimStrength);
}

Light* Light::main() {
  auto* w = RenderWorld::Find();
  if (!w) return nullptr;
  for (Light* l : w->lights)
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

void Light::OnEnable() { RenderWorld::Add(RenderWorld::Get().lights, this); }
void Light::OnDisable() {
  // Without a render world there is no list to leave, so null simply ends the call.
  if (auto* w = RenderWorld::Find()) RenderWorld::Remove(w->lights, this);
}

}  // namespace engine
