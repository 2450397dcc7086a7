// The shield's visual worn by the monster: a solid sphere that, when a body runs into it, charges for a moment
// and then sends out a wave, pushing its sphere out and back (which shoves the body away) while a bubble grows
// and fades. One wave at a time, then a cooldown.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
struct Collision;
}

// API
//   OnCollisionEnter(c)   "Powerup colliding"; starts a wave unless one is running
//   StartExpansion()      the wave (also for a caller without a contact)
//   currentlyExpanding    a wave or its cooldown is running
class PowerupShieldController : public engine::Behaviour {
  ENGINE_COMPONENT(PowerupShieldController, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> expansionWaveParticles;
  float maxExpansiveRadius = 2.f;
  float expansiveWaveDuration = 0.03f;
  float expansionCooldown = 0.f;
  bool currentlyExpanding = false;
  engine::Ref<engine::GameObject> loadingExpansionWaveParticles;
  engine::Ref<engine::GameObject> expansionShield;
  float loadingTime = 0.6f;
  float expansionShieldScale = 0.f;
  float expansionShieldTime = 0.f;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void StartExpansion();

 private:
  engine::Routine Expansion();
  // A copy of a particle template under `parent`, played and removed once its particles are gone.
  engine::GameObject* PlayCopy(engine::GameObject* templ, engine::Transform* parent);
};
