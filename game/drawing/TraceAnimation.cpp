/*
 * Moves a UI element once round a circle, rests, and repeats. OnEnable records the centre and
 * restarts the clock, Update turns the elapsed time into a fraction of a turn for Place, and
 * OnDisable puts the element back on the centre.
 */
#include "game/drawing/TraceAnimation.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

ENGINE_DEFINE_COMPONENT(TraceAnimation) {
  f.Field("radius", &TraceAnimation::radius)
      .Field("secondsPerLoop", &TraceAnimation::secondsPerLoop)
      .Field("pauseSeconds", &TraceAnimation::pauseSeconds);
}

void TraceAnimation::OnEnable() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (rect && !centreKnown_) {
    centre_ = rect->anchoredPosition();
    centreKnown_ = true;
  }
  time_ = 0.f;
  Place(0.f);
}

void TraceAnimation::OnDisable() {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()); rect && centreKnown_)
    rect->setAnchoredPosition(centre_);
}

void TraceAnimation::Update() {
  // The floor keeps the divisor and the fmod period above zero.
  const float loop = std::max(secondsPerLoop, 0.01f);
  // With 1.6 and 0.5 the cycle lasts 2.1 s: 0.8 s is half a turn, and from 1.6 s the fraction
  // stays at 1, the same point as 0.
  time_ = std::fmod(time_ + engine::Time::deltaTime(), loop + std::max(pauseSeconds, 0.f));
  Place(std::min(time_ / loop, 1.f));
}

// Starts at the top of the circle and goes round the way a pen draws an O.
void TraceAnimation::Place(float turn) {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect || !centreKnown_) return;
  const float a = engine::Mathf::PI * 0.5f + turn * 2.f * engine::Mathf::PI;
  rect->setAnchoredPosition(centre_ + engine::Vector2(std::cos(a), std::sin(a)) * radius);
}
