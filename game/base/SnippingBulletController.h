// The tower's bullet: whatever it hits is the business of its other components (a Projectile hurts enemies);
// this one removes it, shrinking it away autodestructionTimer seconds after it was fired.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class SnippingBulletController : public engine::Behaviour {
  ENGINE_COMPONENT(SnippingBulletController, engine::Behaviour)
 public:
  static constexpr float kShrinkSeconds = 0.3f;

  float autodestructionTimer = 4.f;

  void Start() override;

 private:
  engine::Routine SelfDestruct();
};
