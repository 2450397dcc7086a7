/*
 * Lays tweens, callbacks and gaps on one timeline and plays them from a single time value. The
 * Sequence calls only place items, sharing duration as the timeline's end and lastStart_ as the
 * anchor for Join, and Open refuses them once playback has started. From then on the inherited
 * GoTo calls Apply, which turns progress into seconds for DriveTo, and that moves the children to
 * their local times.
 */
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tween_detail {

bool SequenceCore::Open(const char* what) const {
  if (killed) return false;
  if (started) {
    Debug::LogWarning(std::string("Sequence: ") + what + " ignored, the sequence has already started");
    return false;
  }
  return true;
}

void SequenceCore::Insert(Item item) {
  auto pos = std::upper_bound(items_.begin(), items_.end(), item.at,
                              [](double at, const Item& i) { return at < i.at; });
  items_.insert(pos, std::move(item));
}

bool SequenceCore::AddTween(double at, const std::shared_ptr<TweenCore>& t) {
  if (!Open("Append")) return false;
  if (!t || t->killed || t->nested || t->started || t.get() == this) {
    Debug::LogWarning("Sequence: a tween that has started, ended or is nested elsewhere cannot be added");
    return false;
  }
  // From here Pause and Play on the child's own handle are ignored, so a pause set earlier could
  // not be lifted and is cleared.
  t->nested = true;
  t->paused = false;
  if (t->infinite()) t->loops = 1;  // a timeline needs an end
  at = std::max(0.0, at);
  lastStart_ = at;
  // Delay and loops count: placed at 1, a child with delay 0.2 and two passes of 0.5 needs 2.2
  // seconds. The max keeps a short insert from shortening the timeline.
  duration = std::max(duration, static_cast<float>(at + t->fullDuration()));
  Insert({at, t, {}});
  return true;
}

void SequenceCore::AddCallback(double at, std::function<void()> fn) {
  if (!Open("AppendCallback") || !fn) return;
  at = std::max(0.0, at);
  duration = std::max(duration, static_cast<float>(at));
  Insert({at, nullptr, std::move(fn)});
}

void SequenceCore::AddInterval(double seconds) {
  if (!Open("AppendInterval")) return;
  // A Join after an interval therefore starts together with the interval, not after it.
  lastStart_ = duration;
  duration += static_cast<float>(std::max(0.0, seconds));
}

void SequenceCore::MarkKilled() {
  killed = true;
  for (auto& i : items_)
    if (i.tween) i.tween->MarkKilled();
}

void SequenceCore::Apply(float e, float, int) { DriveTo(static_cast<double>(e) * duration); }

void SequenceCore::OnLoopBegin(int loop) {
  // A restart jumps back to the beginning; yoyo turns around (its forward passes fire callbacks again).
  if (loopType != LoopType::Yoyo || loop % 2 == 0) callbackFrom_ = -1;
}

void SequenceCore::DriveTo(double t) {
  const bool backward = t < prevTime_;
  auto visit = [&](Item& item) {
    if (!item.tween) {
      // The range is open below and closed above: moving from 0.4 to 0.6 fires a callback at 0.6,
      // but not one at 0.4, which belonged to the previous move.
      if (!backward && callbackFrom_ < item.at && item.at <= t) item.callback();
      return;
    }
    TweenCore& child = *item.tween;
    if (child.killed) return;
    double local = t - item.at;
    double full = child.fullDuration();
    if (local >= 0) {
      if (child.complete && local >= full && !backward) return;  // already at its end
      child.GoTo(std::min(local, full));
    } else if (child.started) {
      // A child that has not started is left alone: GoTo could make it capture its start value too
      // early.
      child.GoTo(0);
    }
  };
  // Forward, earlier items first (a later tween of the same value reads the earlier one's end);
  // backward, later items first (so the earlier one's value is what remains).
  if (!backward) {
    for (size_t i = 0; i < items_.size() && !killed; ++i) visit(items_[i]);
  } else {
    for (size_t i = items_.size(); i-- > 0 && !killed;) visit(items_[i]);
  }
  prevTime_ = t;
  callbackFrom_ = t;
}

}  // namespace tween_detail

namespace {
// The cast is unchecked, so a Sequence handle must hold a SequenceCore.
tween_detail::SequenceCore* Seq(const std::shared_ptr<tween_detail::TweenCore>& c) {
  return static_cast<tween_detail::SequenceCore*>(c.get());
}
}  // namespace

// end() is the furthest point reached so far, not the end of the last item: after a 1 second
// Append and a 2 second Insert at 0.5, the next Append starts at 2.5.
Sequence& Sequence::Append(const TweenBase& t) {
  if (core_) Seq(core_)->AddTween(Seq(core_)->end(), t.core());
  return *this;
}

Sequence& Sequence::Join(const TweenBase& t) {
  if (core_) Seq(core_)->AddTween(Seq(core_)->lastStart(), t.core());
  return *this;
}

Sequence& Sequence::Insert(float time, const TweenBase& t) {
  if (core_) Seq(core_)->AddTween(time, t.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_) Seq(core_)->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (core_) Seq(core_)->AddCallback(Seq(core_)->end(), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  if (core_) Seq(core_)->AddCallback(time, std::move(fn));
  return *this;
}

}  // namespace engine
