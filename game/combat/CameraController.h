// The play view: switches to the playground virtual camera when the monster is sent, drags the limits box
// behind the monster along z, shakes the view through the camera's noise gains, and hands the view to a
// sniping camera and back by priority.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class VirtualCamera;
struct CameraNoise;
}  // namespace engine

// API
//   static get()                              the scene's camera controller, found on first use
//   SwapToPlaygroundCamera()                  follow the ground monster at priority 11
//   MakePlayGroundShake() / StopPlaygroundShake()   noise gains 1.15 / 0.075, or both 0
//   DisableTargetFollow()                     the play camera follows and looks at nothing
//   StopCamera()                              forget the target: the limits box stays
//   SetSnipingCamera(c) / DeactivateSnipingCamera(c)   priority 15 / 5
class CameraController : public engine::Behaviour {
  ENGINE_COMPONENT(CameraController, engine::Behaviour)
 public:
  static constexpr int kPlaygroundPriority = 11;
  static constexpr int kSnipingPriority = 15;
  static constexpr int kSnipingOffPriority = 5;
  static constexpr float kShakeAmplitudeGain = 1.15f;
  static constexpr float kShakeFrequencyGain = 0.075f;

  static CameraController* get();

  engine::Ref<engine::VirtualCamera> playgroundCamera;
  engine::Ref<engine::GameObject> cameraLimits;
  float backZOffset = 2.f;
  engine::Vector3 offset;
  float lastZPos = -15.f;
  engine::Ref<engine::Transform> targetCharacter;
  engine::Ref<engine::Camera> cam;

  void Awake() override;
  void Update() override;

  void SwapToPlaygroundCamera();
  void MakePlayGroundShake();
  void StopPlaygroundShake();
  void DisableTargetFollow();
  void StopCamera();
  void SetSnipingCamera(engine::VirtualCamera* snippingCamera);
  void DeactivateSnipingCamera(engine::VirtualCamera* snippingCamera);
  // The playground camera's noise channel (null without a playground camera).
  engine::CameraNoise* virtualCameraNoise();
};
