#include "game/ui/TutorialController.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

ENGINE_DEFINE_COMPONENT(TutorialController) {
  f.Method("SetTutorialMaskOn", &TutorialController::SetTutorialMaskOn)
      .Method("HideTutorial", &TutorialController::HideTutorial);
}

void TutorialController::SetTutorialMask(engine::Vector3 position) {
  gameObject()->SetActive(true);
  transform()->setPosition(position);
}

void TutorialController::SetTutorialMaskOn(engine::GameObject* target) {
  if (target) SetTutorialMask(target->transform()->position());
}

void TutorialController::HideTutorial() { gameObject()->SetActive(false); }
