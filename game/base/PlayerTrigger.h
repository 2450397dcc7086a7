// A zone that tells the level when the monster (a body carrying ITowerInhabitant) enters or leaves it.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"

class PlayerTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerTrigger, engine::Behaviour)
 public:
  engine::SceneEvent<> OnSomeoneEnter;
  engine::SceneEvent<> OnSomeoneExit;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
