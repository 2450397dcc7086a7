/*
 * Turns a flat body against its root so that its drawing keeps facing the camera. Each LateUpdate
 * takes the yaws of root and camera, lets DisplayYaw choose the wanted world yaw, eases the shown
 * yaw towards it and writes the difference from the root as local rotation.
 */
#include "game/combat/DrawnSideFacing.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"

using engine::Mathf;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(DrawnSideFacing) {
  f.Field("maxYaw", &DrawnSideFacing::maxYaw)
      .Field("turnSpeed", &DrawnSideFacing::turnSpeed)
      .Field("awayHold", &DrawnSideFacing::awayHold);
}

namespace {
constexpr float kRadToDeg = 57.29578f;

float YawOf(const Vector3& v) { return std::atan2(v.x, v.z) * kRadToDeg; }
}  // namespace

// With the camera at 0, maxYaw 30 and awayHold 20, facing 170 is a turn of -10 and shows 170;
// facing 90 is a turn of -90, clamped to show 150. Facing 5 is a turn of -175, past the limit of
// 160, so side stays as it was and decides between 150 and 210.
float DrawnSideFacing::DisplayYaw(float facingYaw, float cameraYaw, float maxYaw, float awayHold, int& side) {
  // The drawing faces the camera when it looks back along the view.
  const float towardsCamera = cameraYaw + 180.f;
  const float turn = Mathf::DeltaAngle(towardsCamera, facingYaw);
  if (std::fabs(turn) < 180.f - awayHold) side = turn >= 0.f ? 1 : -1;
  const float lean = std::fabs(turn) >= 180.f - awayHold ? static_cast<float>(side) * maxYaw
                                                           : std::clamp(turn, -maxYaw, maxYaw);
  return towardsCamera + lean;
}

void DrawnSideFacing::LateUpdate() {
  engine::Transform* body = transform();
  engine::Transform* root = body->parent();
  auto* rb = root ? root->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
  engine::Camera* cam = engine::Camera::main();
  // Drawing screen (the menu state): a kept monster shown there for its weapon keeps its parts as drawn.
  GameManager* gm = GameManager::get();
  const bool inMenu = gm && gm->currentState == GameState::Menu;
  if (!root || !rb || rb->isKinematic || !cam || inMenu) {
    // Reset once, on the frame tracking ends; after that the body's rotation is left alone.
    if (tracking_) body->setLocalRotation(engine::Quaternion::identity());
    tracking_ = false;
    return;
  }
  const Vector3 facing = root->forward();
  const Vector3 view = cam->transform()->forward();
  if (Vector3(view.x, 0.f, view.z).sqrMagnitude() < 1e-6f) return;  // straight down: any yaw reads
  const float rootYaw = YawOf(facing);
  const float wanted = DisplayYaw(rootYaw, YawOf(view), maxYaw, awayHold, side_);
  // The first tracked frame jumps straight to the wanted yaw; later ones turn at most 9 degrees at
  // 60 frames per second.
  shownYaw_ = tracking_ ? Mathf::MoveTowardsAngle(shownYaw_, wanted, turnSpeed * engine::Time::deltaTime()) : wanted;
  tracking_ = true;
  // The body inherits the root's turn, so only the difference is set: root 90 and shown 150 give a
  // local yaw of 60.
  body->setLocalRotation(engine::Quaternion::Euler(0.f, Mathf::DeltaAngle(rootYaw, shownYaw_), 0.f));
}
