// Easing functions for tweens: the Penner set by name, plus custom curves (AnimationCurve).
#pragma once

namespace engine {

class AnimationCurve;

// Values match the numbering content may already use; Unset means "the library default" (OutQuad).
enum class Ease {
  Unset = 0,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

struct EaseParams {
  static constexpr float kDefaultOvershoot = 1.70158f;
  float overshoot = kDefaultOvershoot;  // Back eases: how far past the ends
  float period = 0.f;                   // Elastic eases: oscillation period (0: the standard 0.3)
  float amplitude = 1.f;                // Elastic eases
};

// The ease used when a tween does not set one.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; exact 0 and 1 at the ends (Back and Elastic overshoot in between).
float Evaluate(Ease ease, float t, const EaseParams& params = {});
// A curve used as an ease: its time axis runs from 0 to its last key, mapped onto t in [0, 1].
float EvaluateCurve(const AnimationCurve& curve, float t);

}  // namespace engine
