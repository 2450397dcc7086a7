// Perlin shake a virtual camera adds on top of its placement: position (camera axes, world units) and rotation
// (degrees) amplitudes, scaled by the amplitude gain; the frequency gain speeds the noise up or slows it down.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/math/Vector3.h"

namespace engine {

struct CameraNoise {
  ENGINE_RECORD(CameraNoise)
  float amplitudeGain = 0.f;  // 0: still
  float frequencyGain = 1.f;
  Vector3 positionAmplitude{0.3f, 0.3f, 0.f};
  Vector3 rotationAmplitude{2.f, 2.f, 1.f};
  float frequency = 10.f;  // noise cycles per second at gain 1
};

}  // namespace engine
