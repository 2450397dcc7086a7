/*
 * Keeps the play view on the monster sent into the level. SwapToPlaygroundCamera takes the ground
 * fighter from CharacterManager, points the playground virtual camera at it and works out the z
 * offset; from then on Update uses that target and offset to drag the limits box. The other calls
 * only change noise gains, targets or priorities.
 */
#include "game/combat/CameraController.h"

#include "engine/core/SceneSingleton.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(CameraController) {
  f.Field("playgroundCamera", &CameraController::playgroundCamera)
      .Field("cameraLimits", &CameraController::cameraLimits)
      .Field("backZOffset", &CameraController::backZOffset)
      .Field("offset", &CameraController::offset)
      .Field("lastZPos", &CameraController::lastZPos)
      .Field("targetCharacter", &CameraController::targetCharacter)
      .Field("cam", &CameraController::cam)
      .Method("SwapToPlaygroundCamera", &CameraController::SwapToPlaygroundCamera)
      .Method("MakePlayGroundShake", &CameraController::MakePlayGroundShake)
      .Method("StopPlaygroundShake", &CameraController::StopPlaygroundShake)
      .Method("DisableTargetFollow", &CameraController::DisableTargetFollow)
      .Method("StopCamera", &CameraController::StopCamera);
}

CameraController* CameraController::get() { return engine::SceneSingleton<CameraController>::Get(); }

void CameraController::Awake() {
  engine::SceneSingleton<CameraController>::Set(this);
  if (!cam) cam = GetComponent<engine::Camera>();
}

// Must run after CharacterManager has set currentGroundDefender, since the target is read once
// here; without a ground fighter the target becomes null and Update leaves the box alone.
void CameraController::SwapToPlaygroundCamera() {
  CharacterManager* cm = CharacterManager::get();
  StickmanDefender* monster = cm ? cm->currentGroundDefender.get() : nullptr;
  targetCharacter = monster ? monster->transform() : nullptr;
  if (!playgroundCamera) return;
  playgroundCamera->follow = targetCharacter;
  playgroundCamera->lookAt = targetCharacter;
  playgroundCamera->priority = kPlaygroundPriority;
  // With followOffset.z at -10 and backZOffset at 2, offset.z is 12, so Update holds the limits
  // box at the monster's z minus 12.
  offset = Vector3::forward() * -(playgroundCamera->followOffset.z - backZOffset);
}

void CameraController::Update() {
  if (!targetCharacter || !cameraLimits) return;
  engine::Transform* limits = cameraLimits->transform();
  Vector3 p = limits->position();
  p.z = targetCharacter->position().z - offset.z;
  limits->setPosition(p);
  lastZPos = p.z;
}

engine::CameraNoise* CameraController::virtualCameraNoise() {
  return playgroundCamera ? &playgroundCamera->noise : nullptr;
}

void CameraController::MakePlayGroundShake() {
  if (auto* n = virtualCameraNoise()) {
    n->amplitudeGain = kShakeAmplitudeGain;
    n->frequencyGain = kShakeFrequencyGain;
  }
}

void CameraController::StopPlaygroundShake() {
  if (auto* n = virtualCameraNoise()) {
    n->amplitudeGain = 0.f;
    n->frequencyGain = 0.f;
  }
}

// The virtual camera lets go, but targetCharacter stays, so Update still drags the limits box.
void CameraController::DisableTargetFollow() {
  if (!playgroundCamera) return;
  playgroundCamera->follow = nullptr;
  playgroundCamera->lookAt = nullptr;
}

// The reverse of DisableTargetFollow: the box stops, while the virtual camera keeps its follow and
// lookAt.
void CameraController::StopCamera() { targetCharacter = nullptr; }

void CameraController::SetSnipingCamera(engine::VirtualCamera* snippingCamera) {
  if (snippingCamera) snippingCamera->priority = kSnipingPriority;
}

// Priority 5 lies below the playground camera's 11, so the view can go back to it; 15 had lifted
// the sniping camera above.
void CameraController::DeactivateSnipingCamera(engine::VirtualCamera* snippingCamera) {
  if (snippingCamera) snippingCamera->priority = kSnipingOffPriority;
}
