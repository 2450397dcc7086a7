// Turns its object every frame by Speed degrees a second about each chosen own axis, in one combined rotation.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class AutoRotate : public engine::Behaviour {
  ENGINE_COMPONENT(AutoRotate, engine::Behaviour)
 public:
  float Speed = 5.f;
  bool RotateOnX = true;
  bool RotateOnY = true;
  bool RotateOnZ = true;

  void Update() override;
};
