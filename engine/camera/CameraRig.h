// The enabled virtual cameras and brains of a runtime. After LateUpdate and the tweens it places every virtual
// camera, then lets every brain pick and blend (so targets moved anywhere earlier in the frame are followed).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class CameraBrain;
class VirtualCamera;

class CameraRig : public Service {
 public:
  // After the tweens (-100), before UI layout (800) and drawing.
  int priority() const override { return 500; }

  void Register(VirtualCamera* v);
  void Unregister(VirtualCamera* v);
  void Register(CameraBrain* b);
  void Unregister(CameraBrain* b);
  uint64_t NextActivation() { return ++activations_; }

  // The enabled virtual camera with the highest priority (ties: the most recently enabled); null when none.
  VirtualCamera* Live() const;
  const std::vector<VirtualCamera*>& cameras() const { return cameras_; }

  // One frame of `dt` seconds of game time (the runtime calls it from OnLateUpdate).
  void Tick(float dt, float unscaledDt);
  void OnLateUpdate() override;

 private:
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
  uint64_t activations_ = 0;
};

}  // namespace engine
