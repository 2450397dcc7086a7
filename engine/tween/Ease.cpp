/*
 * Maps linear progress to eased progress. Evaluate settles the two ends itself, sends the standard
 * shapes to tweeny through Run, and turns to the local Back and Elastic formulas only when
 * EaseParams ask for something else. EvaluateCurve is a separate route for an AnimationCurve,
 * without EaseParams or the fixed ends.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstdint>  // tweeny needs it before its own headers
#include <tweeny/easing.h>

#include "engine/math/AnimationCurve.h"

namespace engine {

namespace {

using E = tweeny::easing;
constexpr float kPi = 3.14159265358979f;

// The unnamed argument only lets the compiler deduce Fn; the easing itself is a static function of
// that type.
template <class Fn>
float Run(Fn, float t) {
  return Fn::template run<float>(t, 0.f, 1.f);
}

// Back with a chosen overshoot (tweeny's is fixed at the standard one).
float Back(Ease e, float t, float s) {
  switch (e) {
    // Dips below 0 first: with s = 2 and t = 0.5 this gives 0.25 * (3 * 0.5 - 2) = -0.125.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    default: {
      float k = s * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
      u -= 2;
      return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
  }
}

// Elastic with a chosen amplitude and period.
float Elastic(Ease e, float t, float amplitude, float period) {
  // asin below needs 1 / a to be at most 1, so smaller amplitudes count as 1.
  float a = amplitude < 1.f ? 1.f : amplitude;
  float p = period;
  // The phase shift that makes in(1) come out as 1 for every amplitude; with a = 1 and p = 0.3 it
  // is a quarter period, 0.075.
  float s = p / (2 * kPi) * std::asin(1.f / a);
  auto in = [&](float x, float pp) {
    float u = x - 1;
    return -(a * std::pow(2.f, 10 * u) * std::sin((u - s) * (2 * kPi) / pp));
  };
  switch (e) {
    case Ease::InElastic: return in(t, p);
    case Ease::OutElastic: return 1 - in(1 - t, p);
    default:
      if (t < 0.5f) return 0.5f * in(t * 2, p);
      return 1 - 0.5f * in((1 - t) * 2, p);
  }
}

}  // namespace

float Evaluate(Ease ease, float t, const EaseParams& params) {
  // The ends bypass the formulas because not all of them land there exactly: Elastic's in(0) keeps
  // a small remainder scaled by 2^-10.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Unset: return Evaluate(kDefaultEase, t, params);
    case Ease::Linear: return Run(E::linear, t);
    case Ease::InSine: return Run(E::sinusoidalIn, t);
    case Ease::OutSine: return Run(E::sinusoidalOut, t);
    case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
    case Ease::InQuad: return Run(E::quadraticIn, t);
    case Ease::OutQuad: return Run(E::quadraticOut, t);
    case Ease::InOutQuad: return Run(E::quadraticInOut, t);
    case Ease::InCubic: return Run(E::cubicIn, t);
    case Ease::OutCubic: return Run(E::cubicOut, t);
    case Ease::InOutCubic: return Run(E::cubicInOut, t);
    case Ease::InQuart: return Run(E::quarticIn, t);
    case Ease::OutQuart: return Run(E::quarticOut, t);
    case Ease::InOutQuart: return Run(E::quarticInOut, t);
    case Ease::InQuint: return Run(E::quinticIn, t);
    case Ease::OutQuint: return Run(E::quinticOut, t);
    case Ease::InOutQuint: return Run(E::quinticInOut, t);
    case Ease::InExpo: return Run(E::exponentialIn, t);
    case Ease::OutExpo: return Run(E::exponentialOut, t);
    case Ease::InOutExpo: return Run(E::exponentialInOut, t);
    case Ease::InCirc: return Run(E::circularIn, t);
    case Ease::OutCirc: return Run(E::circularOut, t);
    case Ease::InOutCirc: return Run(E::circularInOut, t);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      if (params.period > 0.f || params.amplitude > 1.f) {
        // The period is still unset when only the amplitude was given; Elastic divides by it, so
        // it must be filled in here.
        float p = params.period > 0.f ? params.period : (ease == Ease::InOutElastic ? 0.45f : 0.3f);
        return Elastic(ease, t, params.amplitude, p);
      }
      if (ease == Ease::InElastic) return Run(E::elasticIn, t);
      if (ease == Ease::OutElastic) return Run(E::elasticOut, t);
      return Run(E::elasticInOut, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      if (params.overshoot != EaseParams::kDefaultOvershoot) return Back(ease, t, params.overshoot);
      if (ease == Ease::InBack) return Run(E::backIn, t);
      if (ease == Ease::OutBack) return Run(E::backOut, t);
      return Run(E::backInOut, t);
    case Ease::InBounce: return Run(E::bounceIn, t);
    case Ease::OutBounce: return Run(E::bounceOut, t);
    case Ease::InOutBounce: return Run(E::bounceInOut, t);
  }
  return t;
}

float EvaluateCurve(const AnimationCurve& curve, float t) {
  if (curve.keys.empty()) return t;
  // The last key marks the end, so keys must be in time order: with it at 2, t = 0.25 reads the
  // curve at 0.5. A span of 0 passes t on unscaled.
  float span = curve.keys.back().time;
  return curve.Evaluate(span > 0.f ? t * span : t);
}

}  // namespace engine
