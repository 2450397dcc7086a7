// Keeps a world-space canvas facing the camera without leaning sideways.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

class CanvasLookToCamera : public engine::Behaviour {
  ENGINE_COMPONENT(CanvasLookToCamera, engine::Behaviour)
 public:
  engine::Ref<engine::Camera> mainCamera;  // the main camera when not set
  engine::Vector3 cameraPosition;          // kept with the data; not read

  void Update() override;
};
