#include "game/combat/HealthBarController.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/tween/Tweens.h"

ENGINE_DEFINE_COMPONENT(HealthBarController) {
  f.Field("maxHealth", &HealthBarController::maxHealth)
      .Field("currentHealth", &HealthBarController::currentHealth)
      .Field("healthBarPivot", &HealthBarController::healthBarPivot)
      .Field("healthSpriteBar", &HealthBarController::healthSpriteBar)
      .Field("healthFrameBar", &HealthBarController::healthFrameBar)
      .Field("OnReachedZeroHealth", &HealthBarController::OnReachedZeroHealth)
      .Field("mainCamera", &HealthBarController::mainCamera)
      .Field("normalizedMinHealthForTargetColor", &HealthBarController::normalizedMinHealthForTargetColor)
      .Field("targetColor", &HealthBarController::targetColor)
      .Field("originalColor", &HealthBarController::originalColor)
      .Field("localOffset", &HealthBarController::localOffset)
      .Method("ResetHealth", &HealthBarController::ResetHealth)
      .Method("Hide", &HealthBarController::Hide);
}

void HealthBarController::Awake() {
  if (healthSpriteBar) originalColor = healthSpriteBar->material()->color();
}

void HealthBarController::SetHealth(float health) {
  maxHealth = health;
  currentHealth = health;
  mainCamera = engine::Camera::main();
}

void HealthBarController::DecreaseHealth(float decrease) {
  float next = std::clamp(currentHealth - decrease, 0.f, std::max(maxHealth, 0.f));
  float fraction = maxHealth > 0.f ? next / maxHealth : 0.f;
  if (healthBarPivot) engine::Tweens::ScaleX(healthBarPivot.get(), fraction, kScaleSeconds);
  SetSpriteColor(fraction < normalizedMinHealthForTargetColor ? targetColor : originalColor);
  if (next == 0.f) OnReachedZeroHealth.Invoke();
  currentHealth = next;
}

void HealthBarController::ResetHealth() {
  currentHealth = maxHealth;
  if (healthBarPivot) engine::Tweens::ScaleX(healthBarPivot.get(), 1.f, kResetSeconds);
  SetOriginalColor();
}

void HealthBarController::SetOriginalColor() { SetSpriteColor(originalColor); }
void HealthBarController::SetTargetColor() { SetSpriteColor(targetColor); }

void HealthBarController::SetSpriteColor(const engine::Color& c) {
  if (healthSpriteBar) healthSpriteBar->material()->setColor(c);
}

void HealthBarController::Hide() { gameObject()->SetActive(false); }

void HealthBarController::Update() {
  engine::Transform* t = transform();
  if (engine::Transform* parent = t->parent()) t->setPosition(parent->position() + localOffset);
  if (!mainCamera) mainCamera = engine::Camera::main();
  if (auto* cam = mainCamera.get()) {
    engine::Vector3 c = cam->transform()->position();
    engine::Vector3 p = t->position();
    engine::Vector3 look(p.x, c.y, c.z);
    if ((look - p).magnitude() > 1e-5f) {
      t->LookAt(look, engine::Vector3::up());
      t->Rotate(engine::Vector3(0.f, 180.f, 0.f), engine::Space::Self);
    }
  }
}
