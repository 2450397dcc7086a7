// Seeded random numbers of the current runtime.
#pragma once
#include <cstdint>
#include <random>

#include "engine/math/Quaternion.h"

namespace engine {

// One generator feeds both the float and the integer draws, so the order of calls decides the
// results and a given seed replays the same sequence.
class RandomState {
 public:
  explicit RandomState(uint64_t seed = 0) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  float value() { return std::uniform_real_distribution<float>(0.f, 1.f)(gen_); }
  // Integers: max exclusive (min when min >= max). Floats: both inclusive.
  int Range(int min, int max) { return min >= max ? min : std::uniform_int_distribution<int>(min, max - 1)(gen_); }
  // Scales one value() draw: Range(2, 6) with a draw of 0.25 gives 3.
  float Range(float min, float max) { return min + (max - min) * value(); }
  // Draws made through this reference advance the same sequence.
  std::mt19937_64& generator() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

struct Random {
  static void InitState(uint64_t seed);
  static float value();
  static int Range(int min, int max);
  static float Range(float min, float max);
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotation();
  static RandomState& state();
};

}  // namespace engine
