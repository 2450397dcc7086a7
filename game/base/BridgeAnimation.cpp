/*
 * Eases the object between its position at Start and a point xMovement away along x, swapping ends
 * on arrival.
 */
#include "game/base/BridgeAnimation.h"

#include "engine/content/Fields.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(BridgeAnimation) {
  f.Field("xMovement", &BridgeAnimation::xMovement)
      .Field("lerpFactor", &BridgeAnimation::lerpFactor)
      .Field("minDistance", &BridgeAnimation::minDistance);
}

void BridgeAnimation::Start() {
  originalPosition = transform()->position();
  finalPosition = targetPosition = originalPosition + engine::Vector3(xMovement, 0.f, 0.f);
}

void BridgeAnimation::Update() {
  const engine::Vector3 p = transform()->position();
  transform()->setPosition(engine::Vector3::Lerp(p, targetPosition, lerpFactor));
  // Each step only shortens the gap, so arrival is a distance test: from 3.5 with a factor of 0.2,
  // the gap drops below 0.001 after 37 frames.
  if ((targetPosition - transform()->position()).magnitude() < minDistance) {
    targetPosition = goToOriginal ? finalPosition : originalPosition;
    goToOriginal = !goToOriginal;
  }
}
