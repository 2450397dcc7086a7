/*
 * Builds value, transform and rotation tweens and starts them on the current manager. Most
 * builders wrap their target in a small access struct with Get and Set, which MakeValue hands to a
 * ValueTween; rotations use their own core because they may have to follow angles rather than
 * orientations. All of them end in Start, which fills in the duration and target, registers the
 * core and returns the handle. The by-target calls at the end forward to the manager and report 0
 * or false when there is none.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace tween_detail {

Tween Start(std::shared_ptr<TweenCore> core, float duration, const Object* target) {
  // A negative duration counts as 0.
  core->duration = std::max(0.f, duration);
  if (target) {
    core->targetKey = target;
    core->targetHandle = target->handle();
  }
  if (TweenManager* m = TweenManager::Current()) {
    // Passes a copy of the pointer, since the returned handle needs the core too; manager and
    // handle then share ownership.
    m->Add(core);
  } else {
    // Without a runtime nothing would ever tick the tween, so the handle comes back already
    // killed.
    core->killed = true;
  }
  return Tween(std::move(core));
}

}  // namespace tween_detail

namespace {

using namespace tween_detail;

enum class Channel { Position, LocalPosition, LocalScale };

template <Channel C>
Vector3 Read(const Transform* t) {
  if constexpr (C == Channel::Position) return t->position();
  else if constexpr (C == Channel::LocalPosition) return t->localPosition();
  else return t->localScale();
}
template <Channel C>
void Write(Transform* t, const Vector3& v) {
  if constexpr (C == Channel::Position) t->setPosition(v);
  else if constexpr (C == Channel::LocalPosition) t->setLocalPosition(v);
  else t->setLocalScale(v);
}

// Direct transform access: no std::function on the hot path.
template <Channel C>
struct VectorAccess {
  Transform* t;
  Vector3 Get() const { return Read<C>(t); }
  void Set(const Vector3& v) const { Write<C>(t, v); }
};
// Set reads the whole vector again and replaces one component. A MoveX and a MoveY can therefore
// run on the same transform together, each keeping what the other wrote.
template <Channel C, int Axis>
struct AxisAccess {
  Transform* t;
  float Get() const { return Read<C>(t)[Axis]; }
  void Set(float v) const {
    Vector3 p = Read<C>(t);
    p[Axis] = v;
    Write<C>(t, p);
  }
};

struct AlphaAccess {
  std::function<Color()> get;
  std::function<void(Color)> set;
  float Get() const { return get().a; }
  // The colour is fetched anew on each write, so red, green and blue changes made elsewhere during
  // the fade are kept.
  void Set(float a) const {
    Color c = get();
    c.a = a;
    set(c);
  }
};

template <class T, class Access>
Tween MakeValue(Access access, const T& end, float duration, const Object* target) {
  return Start(std::make_shared<ValueTween<T, Access>>(std::move(access), end), duration, target);
}

template <Channel C>
Tween VectorTween(Transform* t, Vector3 end, float duration) {
  if (!t) return Tween();
  return MakeValue<Vector3>(VectorAccess<C>{t}, end, duration, t);
}
template <Channel C, int Axis>
Tween AxisTween(Transform* t, float end, float duration) {
  if (!t) return Tween();
  return MakeValue<float>(AxisAccess<C, Axis>{t}, end, duration, t);
}

template <class T>
Tween Generic(std::function<T()> get, std::function<void(T)> set, const T& end, float duration) {
  // Calling an empty std::function throws, so a missing getter or setter yields a default Tween
  // and nothing is started.
  if (!get || !set) return Tween();
  FunctionAccess<T> a{std::move(get), [s = std::move(set)](const T& v) { s(v); }};
  return MakeValue<T>(std::move(a), end, duration, nullptr);
}

// Rotation: the short way between two orientations, or through the euler angles as written.
class RotateTween final : public TweenCore {
 public:
  RotateTween(Transform* t, bool local, Vector3 end, RotateMode mode)
      : t_(t), local_(local), endInput_(end), mode_(mode) {}

  // Swaps the roles: the current rotation becomes the end and the input becomes the start, written
  // at once. At 90 degrees on one axis with an input of 30, the turn runs from 30 to 90, or from
  // 120 to 90 when relativeFrom is set. Setting captured_ stops Capture from replacing these ends
  // later.
  bool ApplyFrom(bool relativeFrom) override {
    Quaternion now = Get();
    endQ_ = now;
    endE_ = now.eulerAngles();
    startE_ = relativeFrom ? endE_ + endInput_ : endInput_;
    startQ_ = Quaternion::Euler(startE_);
    captured_ = true;
    Set(startQ_);
    return true;
  }

 protected:
  void Capture() override {
    // The ends are fixed once; a repeated capture, or one after ApplyFrom, changes nothing.
    if (captured_) return;
    captured_ = true;
    startQ_ = Get();
    startE_ = startQ_.eulerAngles();
    endE_ = relative ? startE_ + endInput_ : endInput_;
    endQ_ = Quaternion::Euler(endE_);
  }
  void Apply(float e, float, int loop) override {
    const bool incremental = loopType == LoopType::Incremental && loop > 0;
    if (mode_ == RotateMode::Fast && !relative && !incremental) {
      // Slerp works on orientations, so it can't express a full turn: 0 and 360 degrees are the
      // same to it. Relative and incremental turns therefore go through the angles below.
      Set(Quaternion::SlerpUnclamped(startQ_, endQ_, e));
      return;
    }
    // Incremental loops continue past the end angle: from 0 to 90 degrees, loop 2 at e = 0.5 gives
    // k = 2.5 and an angle of 225. This needs the unclamped lerp.
    float k = incremental ? static_cast<float>(loop) + e : e;
    Set(Quaternion::Euler(Vector3::LerpUnclamped(startE_, endE_, k)));
  }

 private:
  Quaternion Get() const { return local_ ? t_->localRotation() : t_->rotation(); }
  void Set(const Quaternion& q) const { local_ ? t_->setLocalRotation(q) : t_->setRotation(q); }
  Transform* t_;
  bool local_;
  Vector3 endInput_;
  RotateMode mode_;
  Quaternion startQ_, endQ_;
  Vector3 startE_, endE_;
  bool captured_ = false;
};

Tween RotateImpl(Transform* t, bool local, Vector3 end, float duration, RotateMode mode) {
  if (!t) return Tween();
  return Start(std::make_shared<RotateTween>(t, local, end, mode), duration, t);
}

}  // namespace

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return Generic<float>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
  return Generic<Vector2>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
  return Generic<Vector3>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return Generic<Color>(std::move(get), std::move(set), end, duration);
}

// Animates a single float, the alpha, through AlphaAccess. Like the other getter/setter builders
// it passes no target to Start.
Tween Tweens::ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration) {
  if (!get || !set) return Tween();
  return MakeValue<float>(AlphaAccess{std::move(get), std::move(set)}, endAlpha, duration, nullptr);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  // The number lives on the heap because both lambdas outlive this call and must share it: the
  // getter supplies `from` at the start, and the setter stores each new value before passing it
  // on.
  auto v = std::make_shared<float>(from);
  return Generic<float>([v] { return *v; },
                        [v, f = std::move(onValue)](float x) {
                          *v = x;
                          // Without a callback the tween still runs, only with nobody told of the
                          // value.
                          if (f) f(x);
                        },
                        to, duration);
}

// Channel picks the property at compile time, and the axis numbers 0, 1 and 2 index x, y and z.
Tween Tweens::Move(Transform* t, Vector3 end, float d) { return VectorTween<Channel::Position>(t, end, d); }
Tween Tweens::MoveX(Transform* t, float end, float d) { return AxisTween<Channel::Position, 0>(t, end, d); }
Tween Tweens::MoveY(Transform* t, float end, float d) { return AxisTween<Channel::Position, 1>(t, end, d); }
Tween Tweens::MoveZ(Transform* t, float end, float d) { return AxisTween<Channel::Position, 2>(t, end, d); }
Tween Tweens::LocalMove(Transform* t, Vector3 end, float d) {
  return VectorTween<Channel::LocalPosition>(t, end, d);
}
Tween Tweens::LocalMoveX(Transform* t, float end, float d) {
  return AxisTween<Channel::LocalPosition, 0>(t, end, d);
}
Tween Tweens::LocalMoveY(Transform* t, float end, float d) {
  return AxisTween<Channel::LocalPosition, 1>(t, end, d);
}
Tween Tweens::LocalMoveZ(Transform* t, float end, float d) {
  return AxisTween<Channel::LocalPosition, 2>(t, end, d);
}
Tween Tweens::Scale(Transform* t, Vector3 end, float d) { return VectorTween<Channel::LocalScale>(t, end, d); }
Tween Tweens::Scale(Transform* t, float end, float d) {
  return VectorTween<Channel::LocalScale>(t, Vector3(end, end, end), d);
}
Tween Tweens::ScaleX(Transform* t, float end, float d) { return AxisTween<Channel::LocalScale, 0>(t, end, d); }
Tween Tweens::ScaleY(Transform* t, float end, float d) { return AxisTween<Channel::LocalScale, 1>(t, end, d); }
Tween Tweens::ScaleZ(Transform* t, float end, float d) { return AxisTween<Channel::LocalScale, 2>(t, end, d); }
Tween Tweens::Rotate(Transform* t, Vector3 e, float d, RotateMode m) { return RotateImpl(t, false, e, d, m); }
Tween Tweens::LocalRotate(Transform* t, Vector3 e, float d, RotateMode m) { return RotateImpl(t, true, e, d, m); }

engine::Sequence Tweens::Sequence() {
  // Registered while still empty, with zero duration and no target.
  Tween t = Start(std::make_shared<SequenceCore>(), 0.f, nullptr);
  // The engine:: prefix is needed because plain Sequence means this method inside Tweens.
  return engine::Sequence(t.core());
}

int Tweens::Kill(const void* target, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->Kill(target, complete) : 0;
}
int Tweens::KillAll(bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->KillAll(complete) : 0;
}
bool Tweens::IsTweening(const void* target) {
  TweenManager* m = TweenManager::Current();
  return m && m->IsTweening(target);
}
int Tweens::ActiveCount() {
  TweenManager* m = TweenManager::Current();
  return m ? m->activeCount() : 0;
}

}  // namespace engine
