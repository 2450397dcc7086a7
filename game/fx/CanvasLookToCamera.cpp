#include "game/fx/CanvasLookToCamera.h"

#include "engine/content/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

ENGINE_DEFINE_COMPONENT(CanvasLookToCamera) {
  f.Field("mainCamera", &CanvasLookToCamera::mainCamera).Field("cameraPosition", &CanvasLookToCamera::cameraPosition);
}

void CanvasLookToCamera::Update() {
  engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 c = camera->transform()->position();
  engine::Transform* t = transform();
  // Look at the camera's height and depth from our own x, then turn round: the canvas's face points at it.
  t->LookAt(engine::Vector3(t->position().x, c.y, c.z), engine::Vector3::up());
  t->Rotate({0.f, 180.f, 0.f}, engine::Space::Self);
}
