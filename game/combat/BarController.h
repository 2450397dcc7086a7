// A world-space bar for any quantity (points out of a maximum): the pivot's x scale shows the fraction and
// the bar faces the camera. Also a countdown: SetBarValueNormalized(elapsed, total).
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
class Renderable;
class Transform;
}  // namespace engine

// API
//   ResetBar()                          full at once (0.01 s)
//   SetPoints(p)                        maximum and current = p
//   SetBarValueNormalized(value, max)   x scale to (max - value) / max over 0.3 s
//   DecreasePoints(d)                   clamped to 0..max, x scale over 0.3 s, zero event at 0
//   SetColor(c)                         foreground colour
//   Hide()                              deactivates the bar
class BarController : public engine::Behaviour {
  ENGINE_COMPONENT(BarController, engine::Behaviour)
 public:
  float maxPoints = 100.f;
  float currentPoints = 100.f;
  engine::Ref<engine::Transform> barPivot;
  engine::Ref<engine::Renderable> foregroundSpriteBar;
  engine::Ref<engine::Renderable> backgorundSpriteBar;
  engine::SceneEvent<> OnReachedZeroPoints;
  engine::Ref<engine::Camera> mainCamera;

  void Update() override;

  virtual void ResetBar();
  virtual void SetPoints(float points);
  virtual void DecreasePoints(float decrease);
  virtual void Hide();
  void SetBarValueNormalized(float currentValue, float maxValue);
  void SetColor(engine::Color newColor);
};
