// A candidate view: follows a target at an offset with damping, aims at a look-at target, adds noise. The brain
// on the real camera shows the enabled one with the highest priority (ties: the most recently enabled).
#pragma once
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraState.h"
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class VirtualCamera : public Behaviour {
  ENGINE_COMPONENT(VirtualCamera, engine::Behaviour)
 public:
  enum class BindingMode { WorldSpace = 0, LockToTargetWithWorldUp = 1 };

  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  BindingMode bindingMode = BindingMode::WorldSpace;
  Vector3 followOffset{0.f, 0.f, -10.f};
  Vector3 damping{1.f, 1.f, 1.f};  // seconds to cover 99 % of a follow move, per axis; 0: rigid
  Vector3 lookAtOffset;            // added to the look-at target's position
  float lookAtDamping = 0.f;       // seconds to turn 99 % of the way; 0: at once
  float fieldOfView = 60.f;
  CameraNoise noise;

  // The view this frame, noise included.
  const CameraState& state() const { return state_; }
  // The view without noise (also where this object's transform is put).
  const CameraState& rawState() const { return raw_; }
  // Order among equal priorities: higher is more recent.
  uint64_t activationOrder() const { return activation_; }
  // Jump to the targets on the next update, with no damping (after a teleport, or when going live).
  void PreviousStateIsValid(bool valid) { hasPrevious_ = valid; }

  // Places the camera for a frame of `dt` seconds (the camera rig calls this every frame).
  void UpdateState(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  CameraState state_;
  CameraState raw_;
  bool hasPrevious_ = false;
  uint64_t activation_ = 0;
  float noiseTime_ = 0.f;
  Vector3 noiseSeed_;
};

}  // namespace engine
