// The tap-to-start hint: a pointing finger that taps in place (a short press down and back, again and again)
// while its object is shown.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

class TapHint : public engine::Behaviour {
  ENGINE_COMPONENT(TapHint, engine::Behaviour)
 public:
  float pressScale = 0.8f;     // the finger's size at the bottom of a tap
  float pressSeconds = 0.35f;  // half a tap

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween tween_;
  engine::Vector3 rest_ = engine::Vector3::one();
  bool restKnown_ = false;
};
