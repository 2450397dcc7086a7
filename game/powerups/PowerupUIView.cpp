/*
 * Fills one power-up's HUD entry with an icon and either a countdown or blank text; Setup picks
 * the first state, and later calls switch between the two.
 */
#include "game/powerups/PowerupUIView.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/studio/AutoLocalizedText.h"

ENGINE_DEFINE_COMPONENT(PowerupUIView) {
  f.Field("powerIconImage", &PowerupUIView::powerIconImage)
      .Field("powerTimeText", &PowerupUIView::powerTimeText)
      .Field("isQueuing", &PowerupUIView::isQueuing);
}

// An empty icon name keeps the sprite already set. Outside queuing mode a duration of 6.2 is
// rounded up by SecondsShown, so the entry starts at 7.
void PowerupUIView::Setup(const std::string& icon, float duration, bool queuingMode) {
  isQueuing = queuingMode;
  if (powerIconImage && !icon.empty()) powerIconImage->sprite = icon;
  if (queuingMode) SetInQueue();
  else UpdateTimeLeft(SecondsShown(duration));
}

// A power-up runs until its time is past its duration: while it runs there is always some of a second left.
int PowerupUIView::SecondsShown(float timeLeft) { return std::max(1, static_cast<int>(std::ceil(timeLeft))); }

void PowerupUIView::UpdateTimeLeft(int seconds) {
  ZelvoGames::AutoLocalizedText::Show(powerTimeText.get(), "SECONDS_N", {std::to_string(seconds)}, "{0}s");
}

void PowerupUIView::SetInQueue() {
  if (powerTimeText) powerTimeText->text.clear();
}

// Takes the whole entry object, not just this component.
void PowerupUIView::Disable() { engine::Destroy(gameObject()); }
