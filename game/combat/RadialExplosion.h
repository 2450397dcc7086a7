// An area blast: every enemy entering it takes 3 damage from the blast's position. A blast made in play (a
// powder keg bursting) lasts blastSeconds and then goes, so that it hurts what stood there, not later walkers.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class RadialExplosion : public engine::Behaviour {
  ENGINE_COMPONENT(RadialExplosion, engine::Behaviour)
 public:
  static constexpr float kDamage = 3.f;

  float blastSeconds = 0.f;  // 0: the zone stays

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
};
