/*
 * Holds a quantity and its maximum and passes the fraction to BarFill, which tweens the pivot.
 * SetPoints sets both numbers and looks up the main camera but leaves the pivot as it is; ResetBar
 * is what draws the bar full. Every Update turns the bar towards the stored camera.
 */
#include "game/combat/BarController.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "game/combat/BarFill.h"
#include "game/fx/CameraFacing.h"

ENGINE_DEFINE_COMPONENT(BarController) {
  f.Field("maxPoints", &BarController::maxPoints)
      .Field("currentPoints", &BarController::currentPoints)
      .Field("barPivot", &BarController::barPivot)
      .Field("foregroundSpriteBar", &BarController::foregroundSpriteBar)
      .Field("backgorundSpriteBar", &BarController::backgorundSpriteBar)
      .Field("OnReachedZeroPoints", &BarController::OnReachedZeroPoints)
      .Field("mainCamera", &BarController::mainCamera)
      .Method("ResetBar", &BarController::ResetBar)
      .Method("Hide", &BarController::Hide);
}

void BarController::ResetBar() {
  currentPoints = maxPoints;
  BarFill::Show(barPivot.get(), 1.f, BarFill::kRefillSeconds);
}

void BarController::SetPoints(float points) {
  maxPoints = points;
  currentPoints = points;
  mainCamera = engine::Camera::main();
}

void BarController::DecreasePoints(float decrease) {
  const float next = BarFill::Drain(barPivot.get(), currentPoints, maxPoints, decrease);
  // The exact comparison works because Drain clamps to 0. The event fires on each call that ends
  // at zero, also when the bar was empty already.
  if (next == 0.f) OnReachedZeroPoints.Invoke();
  currentPoints = next;
}

void BarController::SetBarValueNormalized(float currentValue, float maxValue) {
  maxPoints = maxValue;
  // Shows what is left, not what has passed: 2 elapsed of 8 gives (8 - 2) / 8 = 0.75. A maximum of
  // zero or less shows an empty bar instead of dividing by it.
  BarFill::Show(barPivot.get(), maxValue > 0.f ? std::clamp((maxValue - currentValue) / maxValue, 0.f, 1.f) : 0.f);
  currentPoints = maxValue;
}

void BarController::SetColor(engine::Color newColor) {
  if (foregroundSpriteBar) foregroundSpriteBar->material()->setColor(newColor);
}

void BarController::Hide() { gameObject()->SetActive(false); }

void BarController::Update() { CameraFacing::Face(transform(), mainCamera, false); }
