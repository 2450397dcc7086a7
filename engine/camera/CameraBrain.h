// Sits on the real camera and shows the live virtual camera: its position, rotation and field of view, blended
// from the previous one over the blend time with the blend's curve.
#pragma once
#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Behaviour {
  ENGINE_COMPONENT(CameraBrain, engine::Behaviour)
 public:
  CameraBlendDefinition defaultBlend;
  bool ignoreTimeScale = false;  // blend on real time (keeps moving while the game is paused)
  SceneEvent<> onCameraActivated;  // a new virtual camera went live

  VirtualCamera* activeVirtualCamera() const { return active_.get(); }
  bool isBlending() const { return blending_; }
  // Progress of the running blend, 0..1 before the curve (1 when not blending).
  float blendProgress() const;
  const CameraState& currentState() const { return state_; }

  // Picks the live camera and applies the view for a frame of `dt` seconds (the camera rig calls this).
  void UpdateBrain(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<VirtualCamera> active_;
  Ref<VirtualCamera> from_;  // the outgoing camera while it lives
  CameraState fromState_;    // its last view, or a frozen mid-blend view
  CameraState state_;
  bool blending_ = false;
  float elapsed_ = 0.f;
  float duration_ = 0.f;
  void Apply();
};

}  // namespace engine
