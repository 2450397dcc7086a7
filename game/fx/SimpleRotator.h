// Turns its object every frame by speed degrees a second about the world vertical axis.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class SimpleRotator : public engine::Behaviour {
  ENGINE_COMPONENT(SimpleRotator, engine::Behaviour)
 public:
  float speed = 10.f;

  void Update() override;
};
