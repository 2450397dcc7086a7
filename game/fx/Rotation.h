// Turns its object every frame by m_Speed degrees a second about each chosen own axis (x, then y, then z),
// and optionally around the world origin about the world vertical axis.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class Rotation : public engine::Behaviour {
  ENGINE_COMPONENT(Rotation, engine::Behaviour)
 public:
  float m_Speed = 100.f;
  bool m_RotateX = false;
  bool m_RotateY = false;
  bool m_RotateZ = false;
  float m_RotateWorldSpeed = 32.f;
  bool m_RotateWorldY = false;

  void Update() override;
};
