// A moving bridge: shuttles xMovement along x for ever, covering lerpFactor of the remaining way every frame.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class BridgeAnimation : public engine::Behaviour {
  ENGINE_COMPONENT(BridgeAnimation, engine::Behaviour)
 public:
  float xMovement = 3.5f;
  float lerpFactor = 0.2f;  // per frame, not scaled by time
  float minDistance = 0.001f;
  engine::Vector3 finalPosition;
  engine::Vector3 originalPosition;
  engine::Vector3 targetPosition;
  bool goToOriginal = false;

  void Start() override;
  void Update() override;
};
