/*
 * Drives the real camera from whichever virtual camera the rig reports as live. Each UpdateBrain
 * notices a change of live camera, starts a blend or cuts, works out state_ and lets Apply copy it
 * to the transform and the Camera. Enabling registers the brain with the rig, whose Tick makes
 * these calls, and disabling removes it. The blend definition's fields and curves are set up here
 * as well.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"

ENGINE_ENUM_NAMES(engine::CameraBlendDefinition::Style, {"Cut", 0}, {"EaseInOut", 1}, {"EaseIn", 2}, {"EaseOut", 3},
                  {"HardIn", 4}, {"HardOut", 5}, {"Linear", 6})

namespace engine {

void CameraBlendDefinition::DeclareFields(FieldList<CameraBlendDefinition>& f) {
  f.Field("style", &CameraBlendDefinition::style).Field("time", &CameraBlendDefinition::time);
}

float CameraBlendDefinition::Weight(float t) const {
  t = Mathf::Clamp01(t);
  switch (style) {
    case Style::Cut: return 1.f;
    case Style::EaseInOut: return Evaluate(Ease::InOutSine, t);
    case Style::EaseIn: return Evaluate(Ease::InSine, t);
    case Style::EaseOut: return Evaluate(Ease::OutSine, t);
    case Style::HardIn: return Evaluate(Ease::InCubic, t);
    case Style::HardOut: return Evaluate(Ease::OutCubic, t);
    case Style::Linear: return t;
  }
  return t;
}

ENGINE_DEFINE_COMPONENT(CameraBrain) {
  f.Field("defaultBlend", &CameraBrain::defaultBlend)
      .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale)
      .Field("onCameraActivated", &CameraBrain::onCameraActivated);
}

void CameraBrain::OnEnable() {
  Runtime::Current()->GetService<CameraRig>().Register(this);
  // Starts from the object's own view, so state_ is meaningful before the first update; 60 stands
  // in when there is no Camera.
  state_ = {transform()->position(), transform()->rotation(), 60.f};
  if (auto* cam = GetComponent<Camera>()) state_.fieldOfView = cam->fieldOfView;
}

void CameraBrain::OnDisable() {
  if (auto* rig = Runtime::Current()->FindService<CameraRig>()) rig->Unregister(this);
}

float CameraBrain::blendProgress() const {
  if (!blending_ || duration_ <= 0.f) return 1.f;
  return Mathf::Clamp01(elapsed_ / duration_);
}

void CameraBrain::UpdateBrain(float dt) {
  CameraRig* rig = Runtime::Current()->FindService<CameraRig>();
  VirtualCamera* live = rig ? rig->Live() : nullptr;
  if (live != active_.get()) {
    VirtualCamera* previous = active_.get();
    // A blend needs a camera on both sides, so the first one to go live, or the loss of the last,
    // takes the cut path.
    if (previous && live && !defaultBlend.isCut()) {
      // Blend from what is on screen now: the outgoing camera, or the frozen mid-blend view.
      from_ = blending_ ? nullptr : previous;
      fromState_ = blending_ ? state_ : previous->state();
      elapsed_ = 0.f;
      duration_ = defaultBlend.time;
      blending_ = true;
    } else {
      blending_ = false;
      from_.Reset();
    }
    // Set before the event, so listeners already see the new activeVirtualCamera, while state_
    // still holds the old view.
    active_ = live;
    if (live) onCameraActivated.Invoke();
  }
  VirtualCamera* cur = active_.get();
  // With no live camera the real one stays at its last view.
  if (!cur) return;
  if (blending_) {
    // An enabled outgoing camera can keep moving during the blend; once it is disabled, its last
    // state in fromState_ is used.
    if (VirtualCamera* f = from_.get(); f && f->isActiveAndEnabled()) fromState_ = f->state();
    elapsed_ += dt;
    // In a 2 s blend, 0.5 s gives t = 0.25, which the Linear style uses as it is. The duration was
    // fixed when the blend began, but the curve is read from defaultBlend on each update.
    float t = Mathf::Clamp01(duration_ > 0.f ? elapsed_ / duration_ : 1.f);
    state_ = CameraState::Lerp(fromState_, cur->state(), defaultBlend.Weight(t));
    if (t >= 1.f) {
      blending_ = false;
      from_.Reset();
    }
  } else {
    state_ = cur->state();
  }
  Apply();
}

void CameraBrain::Apply() {
  transform()->SetPositionAndRotation(state_.position, state_.rotation);
  if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = state_.fieldOfView;
}

}  // namespace engine
