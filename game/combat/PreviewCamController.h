// The drawing screen's preview camera: films the monster kept from the last level into a small picture (the
// keep-monster button shows it) and shows or hides the background pieces seen behind it.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// API
//   ActivateBackgroundElements(), DeactivateBackgroundElements()
//   on creation: the camera on the same object renders into a texture of textureSize, shown by previewImage
class PreviewCamController : public engine::Behaviour {
  ENGINE_COMPONENT(PreviewCamController, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> backgroundElements;
  engine::Ref<engine::Image> previewImage;
  int textureSize = 256;  // pixels, square

  void Awake() override;
  void ActivateBackgroundElements();
  void DeactivateBackgroundElements();
};
