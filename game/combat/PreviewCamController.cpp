/*
 * Gives the camera on this object a texture to render into and hands that texture to the preview
 * image. Two methods, also callable from content, switch the background pieces on and off,
 * skipping empty references.
 */
#include "game/combat/PreviewCamController.h"

#include <algorithm>
#include <memory>

#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

ENGINE_DEFINE_COMPONENT(PreviewCamController) {
  f.Field("backgroundElements", &PreviewCamController::backgroundElements)
      .Field("previewImage", &PreviewCamController::previewImage)
      .Field("textureSize", &PreviewCamController::textureSize)
      .Method("ActivateBackgroundElements", &PreviewCamController::ActivateBackgroundElements)
      .Method("DeactivateBackgroundElements", &PreviewCamController::DeactivateBackgroundElements);
}

void PreviewCamController::Awake() {
  auto* cam = GetComponent<engine::Camera>();
  if (!cam) return;
  // Its own target: filming onto the screen would paint the preview over the drawing screen.
  if (!cam->targetTexture) {
    // Keeps the side within 16 to 1024 pixels: 0 becomes 16 and 4000 becomes 1024.
    const int size = std::clamp(textureSize, 16, 1024);
    cam->targetTexture = std::make_shared<engine::RenderTexture>(size, size);
  }
  // Runs for a target the camera already had as well, so the image shows whichever is in use.
  if (previewImage) previewImage->texture = cam->targetTexture->textureKey();
}

void PreviewCamController::ActivateBackgroundElements() {
  for (auto& e : backgroundElements)
    if (e) e->SetActive(true);
}

void PreviewCamController::DeactivateBackgroundElements() {
  for (auto& e : backgroundElements)
    if (e) e->SetActive(false);
}
