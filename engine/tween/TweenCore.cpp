/*
 * Turns a time position into values and callbacks. GoTo is the centre: it clamps the time,
 * captures start values once the delay has passed, works out loop and progress, finishes the loops
 * crossed, then applies the current one through ApplyAt. CompleteNow uses it to jump to the end.
 * User callbacks may kill the tween, so killed is tested again before any further step.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine::tween_detail {

float TweenCore::EasedAt(float p) const {
  return useCurve ? EvaluateCurve(curve, p) : Evaluate(ease, p, easeParams);
}

void TweenCore::ApplyAt(float p, int loop) {
  // Mirrored before easing, so a Yoyo return retraces the same curve in reverse.
  float q = (loopType == LoopType::Yoyo && loop % 2 == 1) ? 1.f - p : p;
  Apply(EasedAt(q), q, loop);
}

void TweenCore::GoTo(double t) {
  if (killed) return;
  if (TargetGone()) {
    MarkKilled();  // quietly: no callbacks, the object they would touch is gone
    return;
  }
  if (t < 0) t = 0;
  if (!infinite()) t = std::min(t, fullDuration());
  position = t;
  if (t < delay) {
    // Rewound before its start (a sequence going back): show the start again.
    if (started) {
      currentLoop = 0;
      completedLoops = 0;
      complete = false;
      ApplyAt(0.f, 0);
    }
    return;
  }
  if (!started) {
    started = true;
    Capture();
    if (onStart) {
      onStart();
      if (killed) return;
    }
  }

  const int n = loopCount();
  const double local = t - delay;
  int loop;
  float p;
  bool done = false;
  if (duration <= 0.f) {
    loop = n - 1;
    p = 1.f;
    done = true;
  } else {
    double index = std::floor(local / duration);
    if (!infinite() && index >= n) {
      loop = n - 1;
      p = 1.f;
      done = true;
    } else {
      loop = static_cast<int>(index);
      // With three loops of duration 2, delay 0.5 and t = 5, local is 4.5, index 2 and p 0.25.
      p = static_cast<float>((local - index * duration) / duration);
    }
  }

  // currentLoop is -1 before the first pass; a first call landing in loop 2 still finishes loops 0
  // and 1.
  const int from = std::max(currentLoop, 0);
  if (loop > from) {
    // Finish every loop passed since the last call, in order.
    for (int l = from; l < loop; ++l) {
      currentLoop = l;
      ApplyAt(1.f, l);
      completedLoops = l + 1;
      if (onStepComplete) {
        onStepComplete();
        if (killed) return;
      }
      OnLoopBegin(l + 1);
    }
  } else if (loop < currentLoop) {
    completedLoops = loop;  // rewound by a sequence
  }
  currentLoop = loop;
  ApplyAt(p, loop);
  if (onUpdate) {
    onUpdate();
    if (killed) return;
  }
  // The walk above stops short of the last loop, so its step callback fires here; complete keeps
  // it from firing again while time rests at the end.
  if (done && !complete) {
    completedLoops = n;
    complete = true;
    if (onStepComplete) {
      onStepComplete();
      if (killed) return;
    }
    if (onComplete) onComplete();
  } else if (!done) {
    complete = false;
  }
}

void TweenCore::CompleteNow() {
  if (killed || complete) return;
  if (!infinite()) {
    GoTo(fullDuration());
    return;
  }
  // Forever-looping: finish the loop under way.
  if (position < delay) GoTo(delay);
  if (killed) return;
  int loop = std::max(currentLoop, 0);
  ApplyAt(1.f, loop);
  completedLoops = loop + 1;
  complete = true;
  if (onComplete) onComplete();
}

}  // namespace engine::tween_detail
