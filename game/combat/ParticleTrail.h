// Drops a short trail of effect copies where it stands: one every particleDropPeriod for particleTrailTime.
// On a moving object (a thrown rock) the drops mark its path. Each copy goes once its particles are gone.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ParticleTrail : public engine::Behaviour {
  ENGINE_COMPONENT(ParticleTrail, engine::Behaviour)
 public:
  float particleTrailTime = 1.f;
  float particleDropPeriod = 0.1f;
  engine::Ref<engine::GameObject> particlePrefab;
  bool trailOnStart = false;  // a copy made in play (a projectile) trails from its first frame

  void Start() override;
  void SetParticleTrail();

 private:
  engine::Routine Drop();
};
