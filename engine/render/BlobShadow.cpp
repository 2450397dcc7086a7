/*
 * Binds the shadow's settings to content field names and lists each enabled shadow with the render
 * world, where DrawListBuilder::Build later finds them and draws the soft discs.
 */
#include "engine/render/BlobShadow.h"

#include "engine/content/Fields.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(BlobShadow) {
  f.Field("radius", &BlobShadow::radius)
      .Field("opacity", &BlobShadow::opacity)
      .Field("groundHeight", &BlobShadow::groundHeight)
      .Field("fadeHeight", &BlobShadow::fadeHeight);
}

void BlobShadow::OnEnable() { RenderWorld::Add(RenderWorld::Get().shadows, this); }
void BlobShadow::OnDisable() {
  if (auto* w = RenderWorld::Find()) RenderWorld::Remove(w->shadows, this);
}

}  // namespace engine
