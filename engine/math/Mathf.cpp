/*
 * Implements the two longer scalar helpers: a damped approach to a target and gradient noise on an
 * integer lattice. Neither keeps state here: SmoothDamp carries its motion in the caller's
 * velocity, and the noise hashes lattice coordinates instead of reading a table.
 */
#include "engine/math/Mathf.h"

#include <cstdint>

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  // Keeps omega finite when a caller passes a zero smoothing time.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // A cheap rational approximation of e^-x, the decay over this step.
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed. The working target moves with it, which is why the
  // real one is saved first.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step passed the real target: going from 0 to 10, an output of 10.2 snaps to 10.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}

namespace {
// Has zero slope at 0 and 1, so neighbouring noise cells join without creases.
float Fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }
float Gradient(uint32_t hash, float x, float y) {
  switch (hash & 7u) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}
uint32_t Hash(int x, int y) {
  // Unsigned arithmetic wraps, so negative coordinates and large products are well defined.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  int xi = FloorToInt(x), yi = FloorToInt(y);
  float xf = x - xi, yf = y - yi;
  float u = Fade(xf), v = Fade(yf);
  // Each corner's gradient is applied to the offset from that corner. At whole-number inputs the
  // offset is zero, so the noise there is 0.5.
  float n00 = Gradient(Hash(xi, yi), xf, yf);
  float n10 = Gradient(Hash(xi + 1, yi), xf - 1.f, yf);
  float n01 = Gradient(Hash(xi, yi + 1), xf, yf - 1.f);
  float n11 = Gradient(Hash(xi + 1, yi + 1), xf - 1.f, yf - 1.f);
  float nx0 = LerpUnclamped(n00, n10, u), nx1 = LerpUnclamped(n01, n11, u);
  return Clamp01(0.5f + 0.5f * LerpUnclamped(nx0, nx1, v));
}

}  // namespace engine
