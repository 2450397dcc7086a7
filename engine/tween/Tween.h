// Handles to running tweens and sequences: chainable settings, callbacks, kill and complete.
//
//   Tweens::Scale(t, 1.2f, 0.3f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//   Tweens::LocalMoveY(t, -1.f, 0.3f).SetRelative().SetDelay(0.4f).OnComplete([] { ... });
//
// Settings apply before the tween starts (the first frame after its delay): a tween reads its start value then.
// A handle is a cheap shared reference; it stays valid after the tween ends (IsActive() turns false and every
// call becomes a no-op). Tweens nested in a sequence are driven by it: their own Kill/Complete/Pause do nothing.
#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class AnimationCurve;

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // odd loops play backwards (there and back)
  Incremental,  // every loop carries on from where the previous ended
};

// How rotation tweens turn: the short way, or through the euler angles as given (more than 360 degrees).
enum class RotateMode { Fast, FastBeyond360 };

namespace tween_detail {
class TweenCore;
}

class TweenBase {
 public:
  TweenBase() = default;
  explicit TweenBase(std::shared_ptr<tween_detail::TweenCore> core) : core_(std::move(core)) {}

  bool IsActive() const;    // not yet killed or completed
  bool IsPlaying() const;   // active and not paused (the delay counts as playing)
  bool IsComplete() const;  // reached its end (a killed tween that never completed: false)
  // Stops the tween; with `complete`, first jumps to its end firing OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  float Duration(bool includeLoops = true) const;  // without the delay; -1 when looping forever
  float Elapsed(bool includeLoops = true) const;   // without the delay
  int CompletedLoops() const;

  const std::shared_ptr<tween_detail::TweenCore>& core() const { return core_; }
  explicit operator bool() const { return core_ != nullptr; }

 protected:
  void SetEaseImpl(Ease e, const EaseParams& p);
  void SetEaseCurveImpl(const AnimationCurve& c);
  void SetDelayImpl(float s);
  void SetLoopsImpl(int n, LoopType t);
  void SetRelativeImpl(bool r);
  void SetUpdateImpl(bool unscaled);
  void SetTargetImpl(const Object* o);
  void SetTargetKeyImpl(const void* key);
  void FromImpl(bool relative);
  enum class Callback { Start, Update, StepComplete, Complete };
  void SetCallbackImpl(Callback which, std::function<void()> fn);

  std::shared_ptr<tween_detail::TweenCore> core_;
};

// The chainable settings; Self is the handle type returned.
template <class Self>
class TweenChain : public TweenBase {
 public:
  using TweenBase::TweenBase;

  Self& SetEase(Ease e) { return Do([&] { SetEaseImpl(e, {}); }); }
  // Back eases: overshoot (default 1.70158).
  Self& SetEase(Ease e, float overshoot) {
    return Do([&] { SetEaseImpl(e, EaseParams{overshoot, 0.f, 1.f}); });
  }
  // Elastic eases: amplitude (>= 1) and period.
  Self& SetEase(Ease e, float amplitude, float period) {
    return Do([&] { SetEaseImpl(e, EaseParams{EaseParams::kDefaultOvershoot, period, amplitude}); });
  }
  Self& SetEase(const AnimationCurve& curve) { return Do([&] { SetEaseCurveImpl(curve); }); }
  // Seconds before the start; counts once, not per loop.
  Self& SetDelay(float seconds) { return Do([&] { SetDelayImpl(seconds); }); }
  // n passes (-1: forever; 0 and 1 both mean one).
  Self& SetLoops(int n, LoopType type = LoopType::Restart) { return Do([&] { SetLoopsImpl(n, type); }); }
  // The end value becomes an offset from the start value.
  Self& SetRelative(bool relative = true) { return Do([&] { SetRelativeImpl(relative); }); }
  // true: real time (ignores time scale); false (default): game time.
  Self& SetUpdate(bool unscaled) { return Do([&] { SetUpdateImpl(unscaled); }); }
  // The object the tween belongs to (kill by target); an Object target also ends the tween when destroyed.
  Self& SetTarget(const Object* target) { return Do([&] { SetTargetImpl(target); }); }
  Self& SetTarget(const void* key) { return Do([&] { SetTargetKeyImpl(key); }); }
  // Plays from the given value to the current one: the value jumps to the given one now.
  // With `relative`, the given value is an offset from the current one.
  Self& From(bool relative = false) { return Do([&] { FromImpl(relative); }); }

  Self& OnStart(std::function<void()> fn) { return Do([&] { SetCallbackImpl(Callback::Start, std::move(fn)); }); }
  Self& OnUpdate(std::function<void()> fn) { return Do([&] { SetCallbackImpl(Callback::Update, std::move(fn)); }); }
  // After every finished loop.
  Self& OnStepComplete(std::function<void()> fn) {
    return Do([&] { SetCallbackImpl(Callback::StepComplete, std::move(fn)); });
  }
  Self& OnComplete(std::function<void()> fn) {
    return Do([&] { SetCallbackImpl(Callback::Complete, std::move(fn)); });
  }

 private:
  template <class F>
  Self& Do(F&& f) {
    f();
    return static_cast<Self&>(*this);
  }
};

class Tween : public TweenChain<Tween> {
 public:
  using TweenChain::TweenChain;
};

// Tweens and callbacks laid on one timeline. The sequence owns its children: build it in the frame it is made.
//   auto s = Tweens::Sequence();
//   s.Append(Tweens::Scale(t, 1.2f, 0.1f)).Append(Tweens::Scale(t, 1.f, 0.1f)).AppendCallback([] { ... });
class Sequence : public TweenChain<Sequence> {
 public:
  using TweenChain::TweenChain;

  // At the end of the timeline.
  Sequence& Append(const TweenBase& t);
  // At the start of the last appended or joined item.
  Sequence& Join(const TweenBase& t);
  // At `time` seconds from the start.
  Sequence& Insert(float time, const TweenBase& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);

  operator Tween() const { return Tween(core_); }
};

}  // namespace engine
