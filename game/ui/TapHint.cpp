/*
 * Runs an endless scale tween on its own object between OnEnable and OnDisable.
 */
#include "game/ui/TapHint.h"

#include "engine/content/Fields.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

ENGINE_DEFINE_COMPONENT(TapHint) {
  f.Field("pressScale", &TapHint::pressScale).Field("pressSeconds", &TapHint::pressSeconds);
}

void TapHint::OnEnable() {
  // Read just once, so later enables start from the same rest size. From 1 the tween goes to 0.8
  // and back.
  if (!restKnown_) {
    rest_ = transform()->localScale();
    restKnown_ = true;
  }
  transform()->setLocalScale(rest_);
  tween_ = engine::Tweens::Scale(transform(), rest_ * pressScale, pressSeconds)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetEase(engine::Ease::InOutSine);
}

void TapHint::OnDisable() {
  if (tween_) tween_.Kill(false);
  transform()->setLocalScale(rest_);
}
