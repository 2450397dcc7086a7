// The HUD health bar of fighters that ask for one: an image whose fill shows the fraction; it pops in when set
// and shrinks away when it reaches zero.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
}

// API
//   SetHealth(h)         maximum and current = h; activates and grows from zero to its own scale over 0.3 s
//   DecreaseHealth(d)    clamped to 0..max, fill over 0.3 s, zero event at 0 (which deactivates the bar)
//   Deactivate()         shrinks to zero over 0.3 s, then deactivates
class HealthBarControllerUI : public engine::Behaviour {
  ENGINE_COMPONENT(HealthBarControllerUI, engine::Behaviour)
 public:
  static constexpr float kTweenSeconds = 0.3f;

  engine::Ref<engine::Image> healthImage;
  float maxHealth = 100.f;
  float currentHealth = 100.f;
  engine::SceneEvent<> OnReachedZeroHealth;

  void Awake() override;
  void Start() override;

  void SetHealth(float health);
  void DecreaseHealth(float decrease);
  void Deactivate();

 private:
  engine::Vector3 shownScale_ = engine::Vector3::one();
  bool scaleKnown_ = false;
  engine::Subscription onZero_;
};
