/*
 * Moves a canvas group's alpha toward visible or hidden according to whether the joystick is in
 * use. Start sets the matching value at once, and LateUpdate then approaches it in steps.
 */
#include "game/ui/FloatingJoystickView.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/combat/ZelvoJoystick.h"

ENGINE_DEFINE_COMPONENT(FloatingJoystickView) {
  f.Field("joystick", &FloatingJoystickView::joystick)
      .Field("group", &FloatingJoystickView::group)
      .Field("fadeInSeconds", &FloatingJoystickView::fadeInSeconds)
      .Field("fadeOutSeconds", &FloatingJoystickView::fadeOutSeconds);
}

void FloatingJoystickView::Start() {
  if (engine::CanvasGroup* g = group.get()) g->alpha = shownAlpha();
}

float FloatingJoystickView::shownAlpha() const { return joystick && joystick->inUse() ? 1.f : 0.f; }

void FloatingJoystickView::LateUpdate() {
  engine::CanvasGroup* g = group.get();
  if (!g) return;
  const float target = shownAlpha();
  const float seconds = target > g->alpha ? fadeInSeconds : fadeOutSeconds;
  // Real time: a paused game still shows where the finger is.
  const float step = seconds > 0.f ? engine::Time::unscaledDeltaTime() / seconds : 1.f;
  // With a 0.2 second fade-out, a 0.05 second frame gives a step of 0.25, so 1 reaches 0 in four
  // frames. The min and max stop it from passing the target.
  g->alpha = target > g->alpha ? std::min(target, g->alpha + step) : std::max(target, g->alpha - step);
}
