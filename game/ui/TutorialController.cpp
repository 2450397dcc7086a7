/*
 * Shows, moves and hides a beating mask, with the object's own active flag telling whether the
 * beat already runs.
 */
#include "game/ui/TutorialController.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

ENGINE_DEFINE_COMPONENT(TutorialController) {
  f.Field("pulseScale", &TutorialController::pulseScale)
      .Method("SetTutorialMaskOn", &TutorialController::SetTutorialMaskOn)
      .Method("HideTutorial", &TutorialController::HideTutorial);
}

void TutorialController::SetTutorialMask(engine::Vector3 position) {
  // The move comes before the active check, so a mask already up can go to a new target without
  // restarting its beat.
  transform()->setPosition(position);
  if (gameObject()->activeSelf()) return;  // already beating
  gameObject()->SetActive(true);
  engine::Tweens::Kill(transform());
  transform()->setLocalScale(engine::Vector3::one());
  // With the defaults the scale goes from 1 to 1.08 in 0.45 s and back in the next 0.45 s, until
  // killed.
  engine::Tweens::Scale(transform(), engine::Vector3::one() * pulseScale, kBeatSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialController::SetTutorialMaskOn(engine::GameObject* target) {
  if (target) SetTutorialMask(target->transform()->position());
}

void TutorialController::HideTutorial() {
  engine::Tweens::Kill(transform());
  transform()->setLocalScale(engine::Vector3::one());
  gameObject()->SetActive(false);
}
