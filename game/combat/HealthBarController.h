// A fighter's world-space health bar: the pivot's x scale shows the fraction, the sprite turns to the warning
// colour below a threshold, and the bar faces the camera from a fixed world offset above its parent.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Renderable;
class Transform;
}  // namespace engine

// API
//   SetHealth(h)            maximum and current = h
//   DecreaseHealth(d)       clamped to 0..max, pivot x scale over 0.3 s, colour by threshold, zero event at 0
//   ResetHealth()           full at once (0.01 s), original colour
//   SetOriginalColor() / SetTargetColor()   sprite colour
//   Hide()                  deactivates the bar
class HealthBarController : public engine::Behaviour {
  ENGINE_COMPONENT(HealthBarController, engine::Behaviour)
 public:
  float maxHealth = 100.f;
  float currentHealth = 100.f;
  engine::Ref<engine::Transform> healthBarPivot;
  engine::Ref<engine::Renderable> healthSpriteBar;
  engine::Ref<engine::Renderable> healthFrameBar;
  engine::SceneEvent<> OnReachedZeroHealth;
  engine::Ref<engine::Camera> mainCamera;
  float normalizedMinHealthForTargetColor = 0.2f;
  engine::Color targetColor = engine::Color(1.f, 0.f, 0.f, 1.f);
  engine::Color originalColor = engine::Color(0.f, 1.f, 0.f, 1.f);
  engine::Vector3 localOffset;

  void Awake() override;
  void Update() override;

  void ResetHealth();
  void SetHealth(float health);
  void DecreaseHealth(float decrease);
  void SetOriginalColor();
  void SetTargetColor();
  void Hide();

 private:
  void SetSpriteColor(const engine::Color& c);
};
