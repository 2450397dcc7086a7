/*
 * Gives handles their behaviour by reading and writing the TweenCore they share, and does nothing
 * on an empty handle. Settings that shape the motion pass through Configurable, which closes them
 * once the tween has started; callbacks, target and time source stay open until it is killed.
 * Kill, Pause and Play leave nested tweens to their sequence.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/tween/TweenCore.h"

namespace engine {

bool TweenBase::IsActive() const { return core_ && !core_->killed; }
bool TweenBase::IsPlaying() const { return IsActive() && !core_->paused; }
bool TweenBase::IsComplete() const { return core_ && core_->complete; }

void TweenBase::Kill(bool complete) {
  if (!IsActive() || core_->nested) return;
  auto keep = core_;  // callbacks may drop the last other reference
  // Completion callbacks run here, before the tween is marked dead, so IsActive() is still true
  // inside them.
  if (complete) keep->CompleteNow();
  keep->MarkKilled();
}

void TweenBase::Pause() {
  if (IsActive() && !core_->nested) core_->paused = true;
}
void TweenBase::Play() {
  if (IsActive() && !core_->nested) core_->paused = false;
}

float TweenBase::Duration(bool includeLoops) const {
  if (!core_) return 0.f;
  if (!includeLoops) return core_->duration;
  if (core_->infinite()) return -1.f;
  return core_->duration * static_cast<float>(core_->loopCount());
}

float TweenBase::Elapsed(bool includeLoops) const {
  if (!core_) return 0.f;
  double e = std::max(0.0, core_->position - core_->delay);
  if (!includeLoops && core_->duration > 0.f) {
    // At the end fmod would give 0: three loops of 2 seconds end at 6, and 6 mod 2 is 0, so the
    // full 2 is returned.
    if (core_->complete) return core_->duration;
    e = std::fmod(e, static_cast<double>(core_->duration));
  }
  return static_cast<float>(e);
}

int TweenBase::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

namespace {
bool Configurable(const std::shared_ptr<tween_detail::TweenCore>& c, const char* what) {
  // A dead tween is refused without a warning, since handles may outlive it.
  if (!c || c->killed) return false;
  if (c->started) {
    Debug::LogWarning(std::string("Tween: ") + what + " ignored, the tween has already started");
    return false;
  }
  return true;
}
}  // namespace

void TweenBase::SetEaseImpl(Ease e, const EaseParams& p) {
  if (!Configurable(core_, "SetEase")) return;
  core_->ease = e == Ease::Unset ? kDefaultEase : e;
  core_->easeParams = p;
  // The latest SetEase call wins, so an earlier curve is switched off.
  core_->useCurve = false;
}

void TweenBase::SetEaseCurveImpl(const AnimationCurve& c) {
  if (!Configurable(core_, "SetEase")) return;
  core_->curve = c;
  core_->useCurve = true;
}

void TweenBase::SetDelayImpl(float s) {
  if (!Configurable(core_, "SetDelay")) return;
  core_->delay = std::max(0.f, s);
}

void TweenBase::SetLoopsImpl(int n, LoopType t) {
  if (!Configurable(core_, "SetLoops")) return;
  core_->loops = n < 0 ? -1 : std::max(1, n);
  core_->loopType = t;
}

void TweenBase::SetRelativeImpl(bool r) {
  if (!Configurable(core_, "SetRelative")) return;
  core_->relative = r;
}

void TweenBase::SetUpdateImpl(bool unscaled) {
  if (core_ && !core_->killed) core_->unscaled = unscaled;
}

void TweenBase::SetTargetImpl(const Object* o) {
  if (!core_ || core_->killed) return;
  core_->targetKey = o;
  core_->targetHandle = o ? o->handle() : nullptr;
}

void TweenBase::SetTargetKeyImpl(const void* key) {
  if (!core_ || core_->killed) return;
  core_->targetKey = key;
  // A bare key has no lifetime to watch, and a handle left from an earlier SetTarget would still
  // end the tween when that object dies.
  core_->targetHandle.reset();
}

void TweenBase::FromImpl(bool relative) {
  if (!Configurable(core_, "From")) return;
  // ApplyFrom reads and writes the value right away, not at the start, so the target must still
  // exist.
  if (core_->TargetGone()) return;
  if (!core_->ApplyFrom(relative)) Debug::LogWarning("Tween: From() is not available for this kind of tween");
}

// Each event holds one function: a second call replaces the first.
void TweenBase::SetCallbackImpl(Callback which, std::function<void()> fn) {
  if (!core_ || core_->killed) return;
  switch (which) {
    case Callback::Start: core_->onStart = std::move(fn); break;
    case Callback::Update: core_->onUpdate = std::move(fn); break;
    case Callback::StepComplete: core_->onStepComplete = std::move(fn); break;
    case Callback::Complete: core_->onComplete = std::move(fn); break;
  }
}

}  // namespace engine
