// Starts its spawn point's pre-spawning as soon as it is created; its collider becomes a trigger that does
// nothing on contact.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class EnemySpawnPoint;

class EnemySpawnTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(EnemySpawnTrigger, engine::Behaviour)
 public:
  engine::Ref<EnemySpawnPoint> spawner;

  void Awake() override;
};
