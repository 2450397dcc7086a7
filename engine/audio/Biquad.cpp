/*
 * Runs samples one at a time through a recursive filter. Set turns a cutoff and a q into
 * coefficients, and Process applies them to the last two inputs and outputs. Until Set is called,
 * the initial coefficients pass the input unchanged.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Biquad::Set(float cutoffHz, float q) {
  if (type_ == FilterType::None) return;
  // Stays below half the sample rate, where the formulas hold; at 48000 the highest cutoff is
  // 21600 Hz.
  const float f = std::clamp(cutoffHz, 10.f, 0.45f * rate_);
  const float w0 = 2.f * std::numbers::pi_v<float> * f / rate_;
  const float cw = std::cos(w0);
  const float alpha = std::sin(w0) / (2.f * std::max(q, 0.1f));
  float b0 = 0, b1 = 0, b2 = 0;
  switch (type_) {
    case FilterType::LowPass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = b0; break;
    case FilterType::HighPass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = b0; break;
    case FilterType::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
    case FilterType::None: break;
  }
  const float a0 = 1 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2 * cw / a0;
  a2_ = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
  if (type_ == FilterType::None) return x;
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

}  // namespace engine
