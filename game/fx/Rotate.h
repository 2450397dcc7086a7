// Turns its object every frame by eulerAngles × speed degrees a second, about its own axes.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class Rotate : public engine::Behaviour {
  ENGINE_COMPONENT(Rotate, engine::Behaviour)
 public:
  float speed = 0.f;
  engine::Vector3 eulerAngles;

  void Update() override;
};
