/*
 * At start this puts one copy of the template under its own transform, or logs a warning and
 * leaves the spot empty when no template is set.
 */
#include "game/base/GroundBoxPlaceholder.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(GroundBoxPlaceholder) {
  f.Field("positionOffset", &GroundBoxPlaceholder::positionOffset).Field("groundBox", &GroundBoxPlaceholder::groundBox);
}

void GroundBoxPlaceholder::Start() {
  if (!groundBox) {
    engine::Debug::LogWarning("GroundBoxPlaceholder " + gameObject()->name() + " has no ground box");
    return;
  }
  engine::GameObject* box = engine::Instantiate(groundBox.get(), transform());
  if (!box) return;
  box->transform()->setLocalPosition(positionOffset);
  // Switched on explicitly, so a template kept inactive still gives an active block.
  box->SetActive(true);
}
