// Turns its object every frame by speed degrees a second about its own up axis.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class Rotator : public engine::Behaviour {
  ENGINE_COMPONENT(Rotator, engine::Behaviour)
 public:
  float speed = 0.f;

  void Update() override;
};
