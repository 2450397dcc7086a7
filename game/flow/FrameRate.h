// Sets the engine's target frame rate when it starts.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class FrameRate : public engine::Behaviour {
  ENGINE_COMPONENT(FrameRate, engine::Behaviour)
 public:
  static constexpr int kTargetFrameRate = 60;
  void Start() override;
};
