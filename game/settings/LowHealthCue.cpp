/*
 * Each LateUpdate turns the bar's health into a fraction and, while that is low, stretches the
 * frame's height by a sine pulse. Every pulse starts from the scale taken in Start, so the stretch
 * never accumulates, and that scale returns when the cue ends.
 */
#include "game/settings/LowHealthCue.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderable.h"
#include "game/combat/HealthBarController.h"

ENGINE_DEFINE_COMPONENT(LowHealthCue) {
  f.Field("bar", &LowHealthCue::bar)
      .Field("frame", &LowHealthCue::frame)
      .Field("lowMark", &LowHealthCue::lowMark)
      .Field("throb", &LowHealthCue::throb)
      .Field("perSecond", &LowHealthCue::perSecond);
}

void LowHealthCue::Start() {
  if (!bar) bar = GetComponent<HealthBarController>();
  if (!frame && bar && bar->healthFrameBar) frame = bar->healthFrameBar->transform();
  if (frame) restScale_ = frame->localScale();
  if (lowMark) lowMark->SetActive(false);
}

void LowHealthCue::ShowLow(bool low) {
  if (low == low_) return;
  low_ = low;
  if (lowMark) lowMark->SetActive(low);
}

void LowHealthCue::LateUpdate() {
  if (!bar || !frame) return;
  const float fraction = bar->maxHealth > 0.f ? bar->currentHealth / bar->maxHealth : 0.f;
  // An empty bar, or one with a maximum of zero, gives 0 and shows no cue.
  const bool low = fraction > 0.f && fraction < bar->normalizedMinHealthForTargetColor;
  if (!low) {
    if (low_) frame->setLocalScale(restScale_);
    ShowLow(false);
    phase_ = 0.f;
    return;
  }
  ShowLow(true);
  phase_ += engine::Time::deltaTime() * perSecond;
  // The absolute sine peaks once per unit of phase: at perSecond 2.5 that is every 0.4 s, and
  // throb 0.6 takes the height to 1.6 times rest.
  const float pulse = std::abs(std::sin(phase_ * 3.14159265f));
  engine::Vector3 s = restScale_;
  s.y *= 1.f + throb * pulse;
  frame->setLocalScale(s);
}
