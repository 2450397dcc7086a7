// Moves the player around its circle at the start of every physics step and counts the steps; the chasers read
// the step index and the player's feet from it. Created before the enemies, so it runs first in each step.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

class ChaseDriver : public engine::Behaviour {
  ENGINE_COMPONENT(ChaseDriver, engine::Behaviour)
 public:
  float radius = 8.f;  // of the circle around the middle
  float speed = 4.f;   // units per second along it
  float theta0 = 0.f;  // angle at step 0

  // Feet of the player (y = 0) during physics step `step`: angle theta0 + speed / radius * 0.02 * step.
  engine::Vector3 FeetAt(int step) const;

  int step() const { return step_; }  // index of the current (or last) physics step; -1 before the first
  const engine::Vector3& playerFeet() const { return feet_; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  int step_ = -1;
  engine::Vector3 feet_;
  engine::Rigidbody* body_ = nullptr;
};
