// A lava zone: burns the monster standing in it (0.04 damage every physics step) and shows burning particles
// on it; enemies in the zone are left alone.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}
class StickmanDefender;

class LavaTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(LavaTrigger, engine::Behaviour)
 public:
  static constexpr float kDamagePerStep = 0.04f;

  engine::Ref<StickmanDefender> currentDefender;
  bool burningCharacter = false;
  engine::Ref<engine::ParticleSystem> burningParticles;

  void Start() override;
  void Update() override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
