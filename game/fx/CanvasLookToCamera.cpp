#include "game/fx/CanvasLookToCamera.h"

#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "game/fx/CameraFacing.h"

ENGINE_DEFINE_COMPONENT(CanvasLookToCamera) {
  f.Field("mainCamera", &CanvasLookToCamera::mainCamera).Field("cameraPosition", &CanvasLookToCamera::cameraPosition);
}

void CanvasLookToCamera::Update() {
  // The main camera of this frame when none is set: the canvas does not keep it.
  engine::Ref<engine::Camera> camera = mainCamera;
  CameraFacing::Face(transform(), camera, true);
}
