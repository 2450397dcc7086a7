// Drops a short trail of effect copies where it stands: one every particleDropPeriod for particleTrailTime.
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

  void SetParticleTrail();

 private:
  engine::Routine Drop();
};
