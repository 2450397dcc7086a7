/*
 * Drives a button's scale and colour from pointer events, with `animated` as the lock between
 * them. Enter sets the lock and starts the growth; exit needs it set and hands over to ScaleBack,
 * which, when there is a button, releases it only as the shrink ends. Both tweens work from the
 * initialScale read in Awake.
 */
#include "game/fx/ButtonAnimation.h"

#include "engine/content/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

ENGINE_DEFINE_COMPONENT(ButtonAnimation) {
  f.Field("button", &ButtonAnimation::button)
      .Field("bg", &ButtonAnimation::bg)
      .Field("finalColor", &ButtonAnimation::finalColor)
      .Field("initialColor", &ButtonAnimation::initialColor)
      .Field("instantDisable", &ButtonAnimation::instantDisable)
      .Field("changeColor", &ButtonAnimation::changeColor)
      .Method("OnPointerEnter", &ButtonAnimation::OnPointerEnter)
      .Method("OnPointerExit", &ButtonAnimation::OnPointerExit);
}

void ButtonAnimation::Awake() {
  if (button) initialScale = button->transform()->localScale();
}

// Back to the initial scale, then ready to animate again.
void ButtonAnimation::ScaleBack() {
  if (!button) {
    animated = false;
    return;
  }
  // The tween can outlive this component, so its callback holds a Ref and tests it.
  engine::Ref<ButtonAnimation> self(this);
  engine::Tweens::Kill(button->transform());
  engine::Tweens::Scale(button->transform(), initialScale, kGrowSeconds).OnComplete([self] {
    if (self) self->animated = false;
  });
}

void ButtonAnimation::EnableAnimation(bool enable, bool animate) {
  isDisabled = !enable;
  // Called directly, because OnPointerExit returns early once isDisabled is set.
  if (animate) ScaleBack();
}

void ButtonAnimation::OnPointerEnter() {
  if (isDisabled || animated) return;
  animated = true;
  if (button) {
    engine::Ref<ButtonAnimation> self(this);
    engine::Tweens::Kill(button->transform());
    engine::Tweens::Scale(button->transform(), initialScale + engine::Vector3(kGrowBy, kGrowBy, kGrowBy), kGrowSeconds)
        .OnComplete([self] {
          // Makes a single pulse: the shrink follows the growth without waiting for the pointer to
          // leave.
          if (self && self->instantDisable) self->OnPointerExit();
        });
  }
  if (changeColor && bg) bg->color = finalColor;
}

void ButtonAnimation::OnPointerExit() {
  if (isDisabled || !animated) return;
  ScaleBack();
  if (changeColor && bg) bg->color = initialColor;
}
