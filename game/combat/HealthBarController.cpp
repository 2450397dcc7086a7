/*
 * Keeps a fighter's health and shows it through a pivot and a sprite's colour. SetHealth stores
 * the numbers and the camera, DecreaseHealth and ResetHealth redraw the bar through BarFill, and
 * Update places and turns it every frame. The colour depends on originalColor, which Awake reads
 * from the sprite.
 */
#include "game/combat/HealthBarController.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "game/combat/BarFill.h"
#include "game/fx/CameraFacing.h"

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
  // The sprite's own colour replaces whatever originalColor held; without a sprite the field's
  // value stays.
  if (healthSpriteBar) originalColor = healthSpriteBar->material()->color();
}

void HealthBarController::SetHealth(float health) {
  maxHealth = health;
  currentHealth = health;
  mainCamera = engine::Camera::main();
}

void HealthBarController::DecreaseHealth(float decrease) {
  // With 25 of 100 left and a decrease of 10, next is 15 and the fraction 0.15, below the default
  // threshold of 0.2, so the target colour is used. A fraction equal to the threshold keeps the
  // original colour.
  const float next = BarFill::Drain(healthBarPivot.get(), currentHealth, maxHealth, decrease);
  const float fraction = BarFill::Fraction(next, maxHealth);
  SetSpriteColor(fraction < normalizedMinHealthForTargetColor ? targetColor : originalColor);
  if (next == 0.f) OnReachedZeroHealth.Invoke();
  currentHealth = next;
}

void HealthBarController::ResetHealth() {
  // No threshold test runs here, so the colour has to be put back explicitly below.
  currentHealth = maxHealth;
  BarFill::Show(healthBarPivot.get(), 1.f, BarFill::kRefillSeconds);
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
  // Set in world space, so the parent's rotation and scale do not alter the offset.
  if (engine::Transform* parent = t->parent()) t->setPosition(parent->position() + localOffset);
  CameraFacing::Face(t, mainCamera, true);
}
