// Game time and real time of the current runtime. Inside FixedUpdate, deltaTime is the fixed step.
#pragma once
#include <cstdint>

namespace engine {

// The values behind the Time facade, kept by the current runtime.
struct TimeState {
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.f;
  float maximumDeltaTime = 1.f / 3.f;
  int maxFixedStepsPerFrame = 8;
  // The clocks are doubles and are narrowed to float only when Time returns them, so that rounding
  // never gets back into the stored value.
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double accumulator = 0;
  uint64_t frameCount = 0;
  int targetFrameRate = -1;
  // While set, Time::deltaTime() and Time::time() answer with fixedDeltaTime and fixedTime.
  bool inFixedStep = false;
};

struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void setTimeScale(float s);
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float fixedTime();
  static uint64_t frameCount();
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static TimeState& state();
};

}  // namespace engine
