/*
 * Plays a configurable scale punch on its own object; content can set the values and call Play by
 * name.
 */
#include "game/enemies/EnemyTweenAnimation.h"

#include "engine/content/Fields.h"
#include "engine/tween/Tweens.h"

ENGINE_DEFINE_COMPONENT(EnemyTweenAnimation) {
  f.Field("punch", &EnemyTweenAnimation::punch)
      .Field("duration", &EnemyTweenAnimation::duration)
      .Field("vibrato", &EnemyTweenAnimation::vibrato)
      .Field("elasticity", &EnemyTweenAnimation::elasticity)
      .Method("Play", &EnemyTweenAnimation::Play);
}

void EnemyTweenAnimation::Play() {
  // A duration of zero or less switches the animation off.
  if (duration <= 0.f) return;
  engine::Tweens::PunchScale(transform(), punch, duration, vibrato, elasticity);
}
