/*
 * Switches off a piece's pickup collider when asked. The bag calls this as it takes the piece, and
 * without a collider set nothing happens.
 */
#include "game/base/StackController.h"

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "game/common/EnumFieldNames.h"

ENGINE_DEFINE_COMPONENT(StackController) {
  f.Field("stackCollider", &StackController::stackCollider)
      .Field("resourceType", &StackController::resourceType)
      .Method("DeactivateColliders", &StackController::DeactivateColliders);
}

void StackController::DeactivateColliders() {
  if (stackCollider) stackCollider->setEnabled(false);
}
