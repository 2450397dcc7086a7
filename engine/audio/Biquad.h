// A two-pole filter (low-pass, high-pass, band-pass) whose cutoff may move while it runs.
#pragma once

namespace engine {

enum class FilterType { None, LowPass, HighPass, BandPass };

// API
//   Biquad(type, sampleRate)
//   Set(cutoffHz, q)   new coefficients; the state is kept, so a sweep has no clicks
//   Process(x)         one sample through
class Biquad {
 public:
  Biquad(FilterType type, int sampleRate) : type_(type), rate_(static_cast<float>(sampleRate)) {}
  void Set(float cutoffHz, float q);
  float Process(float x);

 private:
  FilterType type_;
  float rate_;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace engine
