// An area blast: every enemy entering it takes 3 damage from the blast's position.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class RadialExplosion : public engine::Behaviour {
  ENGINE_COMPONENT(RadialExplosion, engine::Behaviour)
 public:
  static constexpr float kDamage = 3.f;

  void OnTriggerEnter(engine::Collider* other) override;
};
