#include "game/combat/BarController.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/tween/Tweens.h"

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
  if (barPivot) engine::Tweens::ScaleX(barPivot.get(), 1.f, kResetSeconds);
}

void BarController::SetPoints(float points) {
  maxPoints = points;
  currentPoints = points;
  mainCamera = engine::Camera::main();
}

void BarController::DecreasePoints(float decrease) {
  float next = std::clamp(currentPoints - decrease, 0.f, std::max(maxPoints, 0.f));
  if (barPivot) engine::Tweens::ScaleX(barPivot.get(), maxPoints > 0.f ? next / maxPoints : 0.f, kScaleSeconds);
  if (next == 0.f) OnReachedZeroPoints.Invoke();
  currentPoints = next;
}

void BarController::SetBarValueNormalized(float currentValue, float maxValue) {
  maxPoints = maxValue;
  float fraction = maxValue > 0.f ? std::clamp((maxValue - currentValue) / maxValue, 0.f, 1.f) : 0.f;
  if (barPivot) engine::Tweens::ScaleX(barPivot.get(), fraction, kScaleSeconds);
  currentPoints = maxValue;
}

void BarController::SetColor(engine::Color newColor) {
  if (foregroundSpriteBar) foregroundSpriteBar->material()->setColor(newColor);
}

void BarController::Hide() { gameObject()->SetActive(false); }

void BarController::Update() {
  if (!mainCamera) mainCamera = engine::Camera::main();
  auto* cam = mainCamera.get();
  if (!cam) return;
  engine::Vector3 c = cam->transform()->position();
  if ((c - transform()->position()).magnitude() < 1e-5f) return;
  transform()->LookAt(c, engine::Vector3::up());
  transform()->Rotate(engine::Vector3(0.f, 180.f, 0.f), engine::Space::Self);
}
