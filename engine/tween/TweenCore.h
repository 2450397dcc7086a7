// Internal: the state and time model shared by every tween and sequence. Only engine/tween includes it.
//
// A tween's position is its elapsed time since creation: first `delay`, then `loops` passes of `duration`.
// GoTo(position) puts every value where that moment says and fires the callbacks crossed on the way, so a
// sequence can drive its children by time alone.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::tween_detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // --- configuration (set through the handle before the tween starts) ---
  float duration = 0.f;
  float delay = 0.f;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  EaseParams easeParams;
  bool useCurve = false;
  AnimationCurve curve;
  bool relative = false;
  bool unscaled = false;
  const void* targetKey = nullptr;
  std::shared_ptr<ObjectHandle> targetHandle;  // set when the target is an Object: the tween dies with it
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

  // --- state ---
  double position = 0;     // time since creation, delay included
  int completedLoops = 0;
  int currentLoop = -1;    // loop index last applied; -1 before the start
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool paused = false;
  bool nested = false;     // owned by a sequence, which drives it

  bool infinite() const { return loops < 0; }
  int loopCount() const { return loops < 0 ? 1 : (loops == 0 ? 1 : loops); }
  // Delay plus every loop; infinite tweens report one loop.
  double fullDuration() const { return delay + static_cast<double>(duration) * loopCount(); }
  bool TargetGone() const { return targetHandle && !targetHandle->object; }

  // Moves to `t` (clamped to the end of a finite tween). Kills the tween quietly when its target is gone.
  void GoTo(double t);
  void Advance(double dt) { GoTo(position + dt); }
  // Jumps to the end (the end of the current loop when infinite), firing the callbacks, and marks it complete.
  void CompleteNow();
  // Marks this tween and everything it drives as dead.
  virtual void MarkKilled() { killed = true; }
  // Swaps the end for the current value and puts the given one in place now. False when the kind has no "from".
  virtual bool ApplyFrom(bool /*relativeFrom*/) { return false; }

  float EasedAt(float p) const;

 protected:
  // Reads the start values (once, when the delay has passed).
  virtual void Capture() {}
  // Puts values at eased progress `e` of loop `loop`. `p` is the raw (uneased) progress.
  virtual void Apply(float e, float p, int loop) = 0;
  // Called when a new loop begins after `previous` finished (sequences rewind their children).
  virtual void OnLoopBegin(int /*loop*/) {}

 private:
  void ApplyAt(float p, int loop);
  bool inGoTo_ = false;
};

// Reads and writes one value of type T.
template <class T>
struct FunctionAccess {
  std::function<T()> get;
  std::function<void(const T&)> set;
  T Get() const { return get(); }
  void Set(const T& v) const { set(v); }
};

// Arithmetic every tweened value type supports (Color has no minus of its own).
inline float Sub(float a, float b) { return a - b; }
inline Vector2 Sub(const Vector2& a, const Vector2& b) { return a - b; }
inline Vector3 Sub(const Vector3& a, const Vector3& b) { return a - b; }
inline Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Add(float a, float b) { return a + b; }
inline Vector2 Add(const Vector2& a, const Vector2& b) { return a + b; }
inline Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
inline Color Add(const Color& a, const Color& b) { return a + b; }
// a + (b - a) * t, unclamped: overshooting eases go past the ends.
template <class T>
T LerpValue(const T& a, const T& b, float t) {
  return Add(a, Sub(b, a) * t);
}

// A value moving from start to end (or end = start + by, when relative), with increments for incremental loops.
template <class T, class Access>
class ValueTween final : public TweenCore {
 public:
  ValueTween(Access access, const T& endValue) : access_(std::move(access)), endInput_(endValue) {}

  bool ApplyFrom(bool relativeFrom) override {
    end_ = access_.Get();
    start_ = relativeFrom ? Add(end_, endInput_) : endInput_;
    captured_ = true;
    access_.Set(start_);
    return true;
  }

 protected:
  void Capture() override {
    if (captured_) return;
    captured_ = true;
    start_ = access_.Get();
    end_ = relative ? Add(start_, endInput_) : endInput_;
  }
  void Apply(float e, float, int loop) override {
    // Incremental loops carry on from where the previous loop ended.
    float k = loopType == LoopType::Incremental ? static_cast<float>(loop) + e : e;
    access_.Set(LerpValue(start_, end_, k));
  }

 private:
  Access access_;
  T endInput_;
  T start_{}, end_{};
  bool captured_ = false;
};

}  // namespace engine::tween_detail

namespace engine::tween_detail {
// Sets the duration and target of a new tween and hands it to the current runtime's manager (an inactive
// handle without a runtime).
Tween Start(std::shared_ptr<TweenCore> core, float duration, const Object* target);
}  // namespace engine::tween_detail
