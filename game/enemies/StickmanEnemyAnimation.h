// An enemy body's pop-in and idle breathing: grows from nothing to its size in 0.3 s, then swells slightly up
// and down for ever. It also walks the body's animator once its enemy starts moving.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class StickmanEnemyAnimation : public engine::Behaviour {
  ENGINE_COMPONENT(StickmanEnemyAnimation, engine::Behaviour)
 public:
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kBreathSeconds = 0.3f;
  static constexpr float kBreathHeight = 0.02f;
  static constexpr const char* kWalkingParameter = "IsWalking";

  void Start() override;

 private:
  engine::Subscription onMove_, onIdle_;
  void SetWalking(bool walking);
};
