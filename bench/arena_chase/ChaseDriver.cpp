/*
 * Computes the player's place on the circle directly from the step index instead of adding up
 * small moves, so rounding errors do not build up over a run.
 */
#include "ChaseDriver.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

ENGINE_DEFINE_COMPONENT(ChaseDriver) {
  f.Field("radius", &ChaseDriver::radius).Field("speed", &ChaseDriver::speed).Field("theta0", &ChaseDriver::theta0);
}

engine::Vector3 ChaseDriver::FeetAt(int step) const {
  // With radius 8 and speed 4 each step adds 4 / 8 * 0.02 = 0.01 radians.
  const double theta = theta0 + static_cast<double>(speed) / radius * 0.02 * step;
  return {static_cast<float>(radius * std::cos(theta)), 0.f, static_cast<float>(radius * std::sin(theta))};
}

void ChaseDriver::Awake() {
  body_ = GetComponent<engine::Rigidbody>();
  feet_ = FeetAt(0);
}

void ChaseDriver::FixedUpdate() {
  // Goes from -1 to 0 in the first step, which therefore uses FeetAt(0).
  ++step_;
  feet_ = FeetAt(step_);
  if (body_) body_->setPosition(feet_);  // placed, not moved: it pushes nothing on the way
  else transform()->setPosition(feet_);
}
