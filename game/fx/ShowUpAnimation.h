// A HUD panel's slide-in: from initialPosition to finalPosition (anchored positions) over animTime, then it
// shifts to finalPositionWithBanner while a banner ad shows and back when it hides.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

// API
//   Movement()                 slide in; then OnAnimationComplete and alreadyMoved
//   AdjustWithBanner() / AdjustWithoutBanner()   after the slide-in only: move over 0.15 s
//   GetFinalPosition() / GetInitialPosition()
class ShowUpAnimation : public engine::Behaviour {
  ENGINE_COMPONENT(ShowUpAnimation, engine::Behaviour)
 public:
  static constexpr float kBannerMoveSeconds = 0.15f;

  engine::Vector2 initialPosition;
  engine::Vector2 finalPosition;
  engine::Vector2 finalPositionWithBanner;
  engine::AnimationCurve animCurve;  // kept with the data; the slide uses the tween's ease
  float animTime = 0.65f;
  engine::Ref<engine::RectTransform> selfRect;  // its own rectangle, found when it moves
  engine::SceneEvent<> OnAnimationComplete;
  bool startOnEnable = false;
  bool adjustTobanners = false;  // kept with the data; not read
  bool alreadyMoved = false;

  void OnEnable() override;
  void Movement();
  void AdjustWithBanner();
  void AdjustWithoutBanner();
  engine::Vector2 GetFinalPosition() const { return finalPosition; }
  engine::Vector2 GetInitialPosition() const { return initialPosition; }

 private:
  engine::RectTransform* Rect();
  void MoveTo(engine::Vector2 target, float seconds, bool finishSlide);
};
