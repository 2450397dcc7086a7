/*
 * Holds the score values and widgets of a HUD bar and plays its scale and fill tweens. The
 * required score arrives through a level loop link subscribed in Awake; currentScore and the fill
 * are public, for other components to write.
 */
#include "game/ui/ProgressBarController.h"

#include "engine/content/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/flow/LevelLoopLinks.h"

ENGINE_DEFINE_COMPONENT(ProgressBarController) {
  f.Field("requiredScore", &ProgressBarController::requiredScore)
      .Field("currentScore", &ProgressBarController::currentScore)
      .Field("barFiller", &ProgressBarController::barFiller)
      .Field("personsCounter", &ProgressBarController::personsCounter)
      .Field("stars", &ProgressBarController::stars)
      .Field("lockedStarColor", &ProgressBarController::lockedStarColor)
      .Field("reachedStarColor", &ProgressBarController::reachedStarColor)
      .Method("SetupBar", &ProgressBarController::SetupBar)
      .Method("SetEmptyBar", &ProgressBarController::SetEmptyBar)
      .Method("ShowBar", &ProgressBarController::ShowBar)
      .Method("SetStars", &ProgressBarController::SetStars);
}

void ProgressBarController::Awake() {
  requiredScoreLink_ = LevelLoopLinks::get().setRequiredScore.Subscribe([this](int n) { SetupBar(n); });
}

// The fill first runs up to full, and the score drops to 0 only when that 0.05 s tween ends, so
// currentScore keeps its old value until then. Without a fill image there is nothing to wait for
// and it drops at once.
void ProgressBarController::SetEmptyBar() {
  engine::Image* fill = barFiller.get();
  if (!fill) {
    currentScore = 0.f;
    return;
  }
  // The bar or its image may be gone when the tween completes, so the callback holds references
  // and tests each one separately.
  engine::Ref<ProgressBarController> self(this);
  engine::Ref<engine::Image> held(fill);
  engine::UiTweens::FillAmount(fill, 1.f, 0.05f).SetEase(engine::Ease::Linear).OnComplete([self, held] {
    if (self) self->currentScore = 0.f;
    if (held) engine::UiTweens::FillAmount(held.get(), 0.f, 0.5f).SetEase(engine::Ease::InSine);
  });
}

void ProgressBarController::ShowBar() { engine::Tweens::Scale(transform(), 1.f, 0.25f); }

void ProgressBarController::SetStars() {
  for (auto& star : stars)
    if (star) star->color = lockedStarColor;
}
