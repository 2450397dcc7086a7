// The riding surface of a moving bridge: the monster standing on it becomes its child and rides along, and the
// player control moves it by its transform meanwhile.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class BridgeController : public engine::Behaviour {
  ENGINE_COMPONENT(BridgeController, engine::Behaviour)
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
