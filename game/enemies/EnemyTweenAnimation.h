// The show-up tween configured on an enemy template, played when a hidden enemy has been revealed: a punch of
// its scale that springs back.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class EnemyTweenAnimation : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyTweenAnimation, engine::Behaviour)
 public:
  engine::Vector3 punch = engine::Vector3(0.25f, 0.25f, 0.25f);
  float duration = 0.35f;
  int vibrato = 6;
  float elasticity = 1.f;

  void Play();
};
