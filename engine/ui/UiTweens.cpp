/*
 * Builds tweens for UI components, each from a getter, a setter, an end value and a duration, with
 * the component set as the target. The setters go through the component's own methods where it has
 * them, so limits, layout and events act as they do for changes from code. Colours, alphas and the
 * fill amount are plain fields and are written directly.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

// Every setter below captures a raw pointer: the tween's target is that object, so the tween ends (and never
// calls the setter again) once it is destroyed.

Tween UiTweens::AnchorPos(RectTransform* rt, Vector2 end, float duration) {
  return Tweens::To([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->setAnchoredPosition(v); }, end,
                    duration)
      .SetTarget(rt);
}

Tween UiTweens::AnchorPosX(RectTransform* rt, float end, float duration) {
  // The setter reads y afresh on each call and writes it back, so an AnchorPosY tween can run on
  // the same transform at the same time.
  return Tweens::To([rt] { return rt->anchoredPosition().x; },
                    [rt](float x) { rt->setAnchoredPosition({x, rt->anchoredPosition().y}); }, end, duration)
      .SetTarget(rt);
}

Tween UiTweens::AnchorPosY(RectTransform* rt, float end, float duration) {
  return Tweens::To([rt] { return rt->anchoredPosition().y; },
                    [rt](float y) { rt->setAnchoredPosition({rt->anchoredPosition().x, y}); }, end, duration)
      .SetTarget(rt);
}

Tween UiTweens::SizeDelta(RectTransform* rt, Vector2 end, float duration) {
  return Tweens::To([rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->setSizeDelta(v); }, end, duration)
      .SetTarget(rt);
}

Tween UiTweens::ColorTo(Graphic* g, const engine::Color& end, float duration) {
  return Tweens::To([g] { return g->color; }, [g](engine::Color c) { g->color = c; }, end, duration).SetTarget(g);
}

Tween UiTweens::Fade(Graphic* g, float endAlpha, float duration) {
  // The getter and setter pass the whole colour, as alpha is one part of it, while the end is a
  // single number.
  return Tweens::ToAlpha([g] { return g->color; }, [g](engine::Color c) { g->color = c; }, endAlpha, duration)
      .SetTarget(g);
}

Tween UiTweens::Fade(CanvasGroup* g, float endAlpha, float duration) {
  return Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration).SetTarget(g);
}

Tween UiTweens::FillAmount(Image* img, float end, float duration) {
  // The end is clamped so that the tween doesn't run on past a full image: a linear one from 0 to
  // 1.5 would stand still for its last third. The setter clamps too, for easings that overshoot.
  return Tweens::To([img] { return img->fillAmount; }, [img](float f) { img->fillAmount = Mathf::Clamp01(f); },
                    Mathf::Clamp01(end), duration)
      .SetTarget(img);
}

Tween UiTweens::NormalizedPos(ScrollRect* s, Vector2 end, float duration) {
  return Tweens::To([s] { return s->normalizedPosition(); }, [s](Vector2 v) { s->setNormalizedPosition(v); }, end,
                    duration)
      .SetTarget(s);
}

Tween UiTweens::HorizontalNormalizedPos(ScrollRect* s, float end, float duration) {
  return Tweens::To([s] { return s->horizontalNormalizedPosition(); },
                    [s](float v) { s->setHorizontalNormalizedPosition(v); }, end, duration)
      .SetTarget(s);
}

Tween UiTweens::VerticalNormalizedPos(ScrollRect* s, float end, float duration) {
  return Tweens::To([s] { return s->verticalNormalizedPosition(); },
                    [s](float v) { s->setVerticalNormalizedPosition(v); }, end, duration)
      .SetTarget(s);
}

Tween UiTweens::Value(Slider* s, float end, float duration) {
  // setValue notifies by default, so onValueChanged fires during the tween at each step that
  // changes the value. With wholeNumbers the slider moves in whole steps, and steps that round to
  // the same number fire nothing. An end outside the slider's range stops at the limit.
  return Tweens::To([s] { return s->value(); }, [s](float v) { s->setValue(v); }, end, duration).SetTarget(s);
}

}  // namespace engine
