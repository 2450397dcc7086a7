// The shield's visual worn by the monster: a sphere that, when a solid body runs into it, charges for a moment
// and then sends out a wave: the sphere pushes out and back, every fighter within its full reach is knocked
// away from the monster, and a bubble grows and fades. One wave at a time, then a cooldown.
// Walking enemies are kinematic bodies, which never meet the monster's kinematic body as solids: the sphere is
// a trigger, so the touch is heard, and the wave knocks fighters back itself.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
struct Collision;
}

// API
//   OnTriggerEnter(c) / OnCollisionEnter(c)   a solid body's touch: "Powerup colliding"; a wave unless one runs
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

  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void StartExpansion();

 private:
  engine::Routine Expansion();
  void Touched(engine::GameObject* other);
  // Knocks every fighter but the wearer within the wave's full reach away from the wearer.
  void PushOut();
  // A copy of a particle template under `parent`, played and removed once its particles are gone.
  engine::GameObject* PlayCopy(engine::GameObject* templ, engine::Transform* parent);
};
