/*
 * Turns values into a fraction and tweens the pivot's x scale to it.
 */
#include "game/combat/BarFill.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

float BarFill::Fraction(float value, float max) { return max > 0.f ? value / max : 0.f; }

float BarFill::Drain(engine::Transform* pivot, float current, float max, float decrease) {
  // The inner max keeps clamp's bounds in order when max is negative. A negative decrease refills,
  // up to max.
  const float next = std::clamp(current - decrease, 0.f, std::max(max, 0.f));
  Show(pivot, Fraction(next, max));
  return next;
}

void BarFill::Show(engine::Transform* pivot, float fraction, float seconds) {
  if (pivot) engine::Tweens::ScaleX(pivot, fraction, seconds);
}
