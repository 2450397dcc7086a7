// The drawing screen's preview camera: shows or hides the background pieces seen behind the monster.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PreviewCamController : public engine::Behaviour {
  ENGINE_COMPONENT(PreviewCamController, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> backgroundElements;

  void ActivateBackgroundElements();
  void DeactivateBackgroundElements();
};
