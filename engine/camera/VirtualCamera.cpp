/*
 * Turns a virtual camera's targets into the view it offers for a frame. OnEnable enters the camera
 * in the rig, takes an activation number and computes a first view, so state() is filled before
 * the next tick. UpdateState moves from the transform's present pose towards the targets, writes
 * the result back and keeps it in raw_. Noise goes into state_ alone: the transform is where the
 * next damped step starts, and a shake written there would add up from frame to frame.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/content/Fields.h"
#include "engine/core/Runtime.h"

ENGINE_ENUM_NAMES(engine::VirtualCamera::BindingMode, {"WorldSpace", 0}, {"LockToTargetWithWorldUp", 1})

namespace engine {

void CameraNoise::DeclareFields(FieldList<CameraNoise>& f) {
  f.Field("amplitudeGain", &CameraNoise::amplitudeGain)
      .Field("frequencyGain", &CameraNoise::frequencyGain)
      .Field("positionAmplitude", &CameraNoise::positionAmplitude)
      .Field("rotationAmplitude", &CameraNoise::rotationAmplitude)
      .Field("frequency", &CameraNoise::frequency);
}

ENGINE_DEFINE_COMPONENT(VirtualCamera) {
  f.Field("priority", &VirtualCamera::priority)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("bindingMode", &VirtualCamera::bindingMode)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("damping", &VirtualCamera::damping)
      .Field("lookAtOffset", &VirtualCamera::lookAtOffset)
      .Field("lookAtDamping", &VirtualCamera::lookAtDamping)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("noise", &VirtualCamera::noise);
}

namespace {
// Share of the remaining distance covered in `dt` when 99 % is covered in `seconds`.
float DampFraction(float seconds, float dt) {
  // A time of 0 means rigid, and would divide by zero below.
  if (seconds <= 0.f) return 1.f;
  // Exponential, so the frame rate does not matter: with 1 s of damping, one step of 1 s leaves 1
  // % of the distance, and two steps of 0.5 s leave 10 % of 10 %, the same.
  return 1.f - std::exp(-4.60517f * dt / seconds);  // ln(100)
}
}  // namespace

void VirtualCamera::OnEnable() {
  CameraRig& rig = Runtime::Current()->GetService<CameraRig>();
  rig.Register(this);
  activation_ = rig.NextActivation();
  hasPrevious_ = false;
  // Different shakes for different cameras, the same every run.
  float s = static_cast<float>(GetInstanceID() % 997);
  noiseSeed_ = {s * 1.37f + 0.31f, s * 2.71f + 17.53f, s * 0.57f + 41.17f};
  UpdateState(0.f);
}

void VirtualCamera::OnDisable() {
  if (auto* rig = Runtime::Current()->FindService<CameraRig>()) rig->Unregister(this);
}

void VirtualCamera::UpdateState(float dt) {
  Transform* t = transform();
  Vector3 pos = t->position();
  Quaternion rot = t->rotation();
  bool damp = hasPrevious_ && dt > 0.f;

  if (Transform* f = follow.get()) {
    Vector3 offset = followOffset;
    // Only the target's yaw turns the offset; its pitch and roll do not swing the camera.
    if (bindingMode == BindingMode::LockToTargetWithWorldUp)
      offset = Quaternion::Euler(0.f, f->eulerAngles().y, 0.f) * offset;
    Vector3 want = f->position() + offset;
    if (damp) {
      Vector3 d = want - pos;
      pos += Vector3(d.x * DampFraction(damping.x, dt), d.y * DampFraction(damping.y, dt),
                     d.z * DampFraction(damping.z, dt));
    } else {
      pos = want;
    }
  }
  if (Transform* l = lookAt.get()) {
    // Aims from the position just computed, so following has to come first.
    Vector3 dir = l->position() + lookAtOffset - pos;
    // With the aim point practically at the camera there is no direction to look in; the rotation
    // stays as it was.
    if (dir.sqrMagnitude() > 1e-8f) {
      Quaternion want = Quaternion::LookRotation(dir);
      rot = damp ? Quaternion::Slerp(rot, want, DampFraction(lookAtDamping, dt)) : want;
    }
  }
  if (follow || lookAt) t->SetPositionAndRotation(pos, rot);
  raw_ = {pos, rot, fieldOfView};
  state_ = raw_;

  if (noise.amplitudeGain != 0.f) {
    // Summed up per frame, so a changed frequency alters the pace without a jump in the noise.
    noiseTime_ += dt * noise.frequencyGain * noise.frequency;
    auto n = [&](float seed) { return Mathf::PerlinNoise(noiseTime_ + seed, seed * 0.5f) * 2.f - 1.f; };
    Vector3 p{n(noiseSeed_.x) * noise.positionAmplitude.x, n(noiseSeed_.y) * noise.positionAmplitude.y,
              n(noiseSeed_.z) * noise.positionAmplitude.z};
    Vector3 r{n(noiseSeed_.x + 7.1f) * noise.rotationAmplitude.x, n(noiseSeed_.y + 7.1f) * noise.rotationAmplitude.y,
              n(noiseSeed_.z + 7.1f) * noise.rotationAmplitude.z};
    // The shift is turned by the rotation, so it runs along the camera's own axes.
    state_.position = pos + rot * (p * noise.amplitudeGain);
    state_.rotation = rot * Quaternion::Euler(r * noise.amplitudeGain);
  }
  hasPrevious_ = true;
}

}  // namespace engine
