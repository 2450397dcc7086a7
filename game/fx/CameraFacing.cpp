#include "game/fx/CameraFacing.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

void CameraFacing::Face(engine::Transform* t, engine::Ref<engine::Camera>& camera, bool upright) {
  if (!camera) camera = engine::Camera::main();
  engine::Camera* cam = camera.get();
  if (!cam || !t) return;
  const engine::Vector3 c = cam->transform()->position();
  const engine::Vector3 p = t->position();
  const engine::Vector3 look = upright ? engine::Vector3(p.x, c.y, c.z) : c;
  if ((look - p).magnitude() < 1e-5f) return;
  // Look at the camera, then turn round: a bar's or canvas's face is its back. The same values as LookAt and then
  // Rotate by 180 degrees about its own up, written once.
  static const engine::Quaternion kTurn = engine::Quaternion::Euler(engine::Vector3(0.f, 180.f, 0.f));
  const engine::Quaternion world = engine::Quaternion::LookRotation(look - p, engine::Vector3::up());
  const engine::Transform* parent = t->parent();
  const engine::Quaternion local =
      parent ? (engine::Quaternion::Inverse(parent->rotation()) * world).normalized() : world.normalized();
  t->setLocalRotation(local * kTurn);
}
