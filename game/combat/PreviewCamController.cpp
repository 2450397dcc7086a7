#include "game/combat/PreviewCamController.h"

#include "engine/content/Fields.h"

ENGINE_DEFINE_COMPONENT(PreviewCamController) {
  f.Field("backgroundElements", &PreviewCamController::backgroundElements)
      .Method("ActivateBackgroundElements", &PreviewCamController::ActivateBackgroundElements)
      .Method("DeactivateBackgroundElements", &PreviewCamController::DeactivateBackgroundElements);
}

void PreviewCamController::ActivateBackgroundElements() {
  for (auto& e : backgroundElements)
    if (e) e->SetActive(true);
}

void PreviewCamController::DeactivateBackgroundElements() {
  for (auto& e : backgroundElements)
    if (e) e->SetActive(false);
}
