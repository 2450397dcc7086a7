/*
 * Slides a panel by tweening its anchored position. Movement and the two banner methods all go
 * through MoveTo, which replaces the tween already running on the rectangle. The banner methods
 * wait for alreadyMoved, which is set when a slide-in completes.
 */
#include "game/fx/ShowUpAnimation.h"

#include "engine/content/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

ENGINE_DEFINE_COMPONENT(ShowUpAnimation) {
  f.Field("initialPosition", &ShowUpAnimation::initialPosition)
      .Field("finalPosition", &ShowUpAnimation::finalPosition)
      .Field("finalPositionWithBanner", &ShowUpAnimation::finalPositionWithBanner)
      .Field("animCurve", &ShowUpAnimation::animCurve)
      .Field("animTime", &ShowUpAnimation::animTime)
      .Field("OnAnimationComplete", &ShowUpAnimation::OnAnimationComplete)
      .Field("startOnEnable", &ShowUpAnimation::startOnEnable)
      .Field("adjustTobanners", &ShowUpAnimation::adjustTobanners)
      .Method("Movement", &ShowUpAnimation::Movement)
      .Method("AdjustWithBanner", &ShowUpAnimation::AdjustWithBanner)
      .Method("AdjustWithoutBanner", &ShowUpAnimation::AdjustWithoutBanner);
}

// The banner handlers join the ads manager's banner events once it is in the game (and leave them when this
// component is destroyed); until then they are called through the scene data only.

void ShowUpAnimation::OnEnable() {
  // Runs at each enable, so a panel switched off and on slides in again.
  if (startOnEnable) Movement();
}

// Null when the object's transform is not a RectTransform; callers then do nothing.
engine::RectTransform* ShowUpAnimation::Rect() {
  if (!selfRect) selfRect = dynamic_cast<engine::RectTransform*>(transform());
  return selfRect.get();
}

void ShowUpAnimation::MoveTo(engine::Vector2 target, float seconds, bool finishSlide) {
  engine::RectTransform* rect = Rect();
  if (!rect) return;
  engine::Ref<engine::RectTransform> r(rect);
  engine::Ref<ShowUpAnimation> self(this);
  // Two tweens on one rectangle would both write its position, so the earlier one goes first.
  engine::Tweens::Kill(rect);
  auto tween = engine::Tweens::To([r] { return r ? r->anchoredPosition() : engine::Vector2(); },
                                  [r](engine::Vector2 v) {
                                    if (r) r->setAnchoredPosition(v);
                                  },
                                  target, seconds);
  // The target is what lets the Kill above find this tween on a later call.
  tween.SetTarget(static_cast<const engine::Object*>(rect));
  // Banner shifts pass false, so they do not raise the completion event.
  if (finishSlide)
    tween.OnComplete([self] {
      if (!self) return;
      // On the first slide-in listeners run while alreadyMoved is still false, so a banner
      // adjustment made from one is ignored.
      self->OnAnimationComplete.Invoke();
      // The HUD's initialSetupComplete is set by its binding on OnAnimationComplete.
      self->alreadyMoved = true;
    });
}

void ShowUpAnimation::Movement() {
  engine::RectTransform* rect = Rect();
  if (!rect) return;
  rect->setAnchoredPosition(initialPosition);
  MoveTo(finalPosition, animTime, true);
}

void ShowUpAnimation::AdjustWithBanner() {
  if (alreadyMoved) MoveTo(finalPositionWithBanner, kBannerMoveSeconds, false);
}

void ShowUpAnimation::AdjustWithoutBanner() {
  if (alreadyMoved) MoveTo(finalPosition, kBannerMoveSeconds, false);
}
