// Turns world-space bars and canvases so that their face points at the camera.
#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

struct CameraFacing {
  // Faces `t` towards `camera`, set to the main camera when it is empty. `upright` looks at the camera's
  // height and depth from t's own x, so the face never leans sideways. Nothing without a camera, or when the
  // camera stands on the point looked from.
  static void Face(engine::Transform* t, engine::Ref<engine::Camera>& camera, bool upright);
};
