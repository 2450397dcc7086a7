// What a camera shows: where it is, where it looks and how wide; virtual cameras produce it, the brain blends it.
#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct CameraState {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  float fieldOfView = 60.f;

  static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    return {a.position + (b.position - a.position) * t, Quaternion::Slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
  }
};

}  // namespace engine
