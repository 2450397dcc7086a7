// How the brain moves from one virtual camera to the next: a cut, or a blend over `time` seconds with a curve.
#pragma once
#include "engine/content/ComponentMacros.h"

namespace engine {

struct CameraBlendDefinition {
  ENGINE_RECORD(CameraBlendDefinition)
  enum class Style { Cut = 0, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };
  Style style = Style::EaseInOut;
  float time = 2.f;  // seconds

  bool isCut() const { return style == Style::Cut || time <= 0.f; }
  // Blend weight of the incoming camera at progress t in [0, 1].
  float Weight(float t) const;
};

}  // namespace engine
