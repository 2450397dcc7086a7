// The fill of a world-space bar (a fighter's health, a power-up's countdown): a pivot whose x scale is the
// fraction left, tweened as the value changes.
#pragma once

namespace engine {
class Transform;
}

struct BarFill {
  static constexpr float kChangeSeconds = 0.3f;  // a change of value
  static constexpr float kRefillSeconds = 0.01f;  // back to full

  // `value` / `max`, 0 when max is not positive.
  static float Fraction(float value, float max);
  // `current` less `decrease`, held in 0..max; the pivot's x scale tweens to its fraction. Returns the new value.
  static float Drain(engine::Transform* pivot, float current, float max, float decrease);
  // The pivot's x scale to `fraction` over `seconds` (nothing without a pivot).
  static void Show(engine::Transform* pivot, float fraction, float seconds = kChangeSeconds);
};
