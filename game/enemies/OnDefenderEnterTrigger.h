// A trigger zone the monster crosses once: a finish line ends the level as won, any other zone asks the enemy
// controller for the next wave. Other bodies are ignored.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class OnDefenderEnterTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(OnDefenderEnterTrigger, engine::Behaviour)
 public:
  bool isFinishLine = false;
  bool alreadyCalled = false;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
};
