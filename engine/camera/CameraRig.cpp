/*
 * Holds the registered virtual cameras and brains and runs both on each late update. Tick updates
 * the cameras before the brains, so a brain reads camera states already brought up to date for
 * that frame.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& v, T* x) {
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void RemoveAll(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

void CameraRig::Register(VirtualCamera* v) { AddOnce(cameras_, v); }
void CameraRig::Unregister(VirtualCamera* v) { RemoveAll(cameras_, v); }
void CameraRig::Register(CameraBrain* b) { AddOnce(brains_, b); }
void CameraRig::Unregister(CameraBrain* b) { RemoveAll(brains_, b); }

// The highest priority wins, and among equals the latest activation: priorities 10, 10 and 5 with
// orders 3, 5 and 9 pick the second. Null when no camera is registered.
VirtualCamera* CameraRig::Live() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : cameras_)
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
      best = v;
  return best;
}

void CameraRig::Tick(float dt, float unscaledDt) {
  auto cams = cameras_;  // a callback may enable or disable cameras
  for (VirtualCamera* v : cams) v->UpdateState(dt);
  auto brains = brains_;
  // Only a brain can opt for real time; the cameras above get the scaled dt.
  for (CameraBrain* b : brains) b->UpdateBrain(b->ignoreTimeScale ? unscaledDt : dt);
}

void CameraRig::OnLateUpdate() { Tick(Time::deltaTime(), Time::unscaledDeltaTime()); }

}  // namespace engine
