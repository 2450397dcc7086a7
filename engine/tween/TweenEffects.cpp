// Punches, shakes and jumps: offsets laid over the local value captured at the start.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

using namespace tween_detail;

enum class Channel { LocalPosition, LocalScale, LocalRotation };

// Turns progress into an offset vector, from PunchAt or ShakeAt, and lays it over the value read
// in Capture. Each Apply writes start plus offset, never current plus offset, so nothing
// accumulates from tick to tick, and other writes to the same channel are overwritten.
class OffsetTween final : public TweenCore {
 public:
  OffsetTween(Transform* t, Channel c) : t_(t), channel_(c) {}

  // Punch: half-waves alternate toward the punch and (scaled by elasticity) away from it, dying out linearly.
  void SetPunch(Vector3 punch, int halfWaves, float elasticity) {
    punch_ = punch;
    // With 0 half-waves the sine would stay at zero and the punch would not move, so one is the
    // minimum.
    halfWaves_ = std::max(1, halfWaves);
    elasticity_ = Mathf::Clamp01(elasticity);
  }
  // Shake: waypoints (the first and last are the start), filled in when the tween starts.
  void SetShake(Vector3 strength, int jolts, float randomness, bool fadeOut) {
    shake_ = true;
    strength_ = strength;
    jolts_ = std::max(1, jolts);
    randomness_ = Mathf::Clamp(randomness, 0.f, 180.f);
    fadeOut_ = fadeOut;
  }

 protected:
  void Capture() override {
    // Rotation leaves base_ at zero because that channel builds on baseRotation_ instead.
    base_ = channel_ == Channel::LocalPosition ? t_->localPosition()
            : channel_ == Channel::LocalScale  ? t_->localScale()
                                               : Vector3();
    baseRotation_ = t_->localRotation();
    if (shake_) BuildWaypoints();
  }
  void Apply(float e, float, int) override {
    // An ease that overshoots is cut to 0..1 here. ShakeAt relies on this, since a negative k
    // could not be converted to an index.
    float k = Mathf::Clamp01(e);
    Vector3 off = shake_ ? ShakeAt(k) : PunchAt(k);
    switch (channel_) {
      case Channel::LocalPosition: t_->setLocalPosition(base_ + off); break;
      case Channel::LocalScale: t_->setLocalScale(base_ + off); break;
      // The offset is read as Euler angles and composed with the start rotation, so a zero offset
      // gives the start rotation.
      case Channel::LocalRotation: t_->setLocalRotation(baseRotation_ * Quaternion::Euler(off)); break;
    }
  }

 private:
  Vector3 PunchAt(float k) const {
    if (k >= 1.f) return {};
    float s = std::sin(k * halfWaves_ * Mathf::PI);
    if (s < 0.f) s *= elasticity_;
    // With 3 half-waves, elasticity 0.5 and k = 0.5, the sine is -1, elasticity makes it -0.5 and
    // the fade halves it, so the offset is -0.25 times the punch.
    return punch_ * (s * (1.f - k));
  }
  Vector3 ShakeAt(float k) const {
    float x = k * static_cast<float>(points_.size() - 1);
    // The cap keeps i + 1 inside the list when k is 1. With 3 jolts there are 5 points: k = 0.6
    // gives x = 2.4, 0.4 of the way from point 2 to point 3, while k = 1 gives x = 4, held to
    // segment 3 with fraction 1, which is the last point.
    size_t i = std::min(static_cast<size_t>(x), points_.size() - 2);
    return Vector3::LerpUnclamped(points_[i], points_[i + 1], x - static_cast<float>(i));
  }
  void BuildWaypoints() {
    // Starts the list afresh, so a second capture doesn't append to old waypoints. The finished
    // list holds jolts_ + 2 points.
    points_.assign(1, Vector3());
    Vector3 dir = Random::onUnitSphere();
    for (int i = 0; i < jolts_; ++i) {
      // The first jolt has full size and later ones shrink evenly: 4 jolts give 1, 0.75, 0.5 and
      // 0.25, and the closing zero point finishes the fade.
      float size = fadeOut_ ? static_cast<float>(jolts_ - i) / static_cast<float>(jolts_) : 1.f;
      points_.push_back(Vector3::Scale(dir, strength_) * size);
      // Next jolt roughly opposite, turned by up to `randomness` degrees about a random perpendicular axis.
      Vector3 back = -dir;
      // The cross product nearly vanishes when the random vector lies along `back`, and
      // normalizing that gives no usable axis. Up is tried next, then right for the case where
      // `back` itself is vertical.
      Vector3 axis = Vector3::Cross(back, Random::onUnitSphere());
      if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(back, Vector3::up());
      if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::right();
      // A randomness of 0 makes the jolts swing back and forth along one line; 180 lets the next
      // one point anywhere around the axis.
      float angle = Random::Range(-randomness_, randomness_);
      // Normalized again so that rounding doesn't build up from jolt to jolt and strength_ alone
      // sets the size.
      dir = (Quaternion::AngleAxis(angle, axis.normalized()) * back).normalized();
    }
    points_.push_back(Vector3());
  }

  Transform* t_;
  Channel channel_;
  Vector3 base_;
  Quaternion baseRotation_;
  Vector3 punch_;
  int halfWaves_ = 1;
  float elasticity_ = 1.f;
  bool shake_ = false;
  Vector3 strength_;
  int jolts_ = 1;
  float randomness_ = 90.f;
  bool fadeOut_ = true;
  // Filled by BuildWaypoints during Capture. ShakeAt subtracts 2 from its size, so a shake must be
  // captured before it is applied.
  std::vector<Vector3> points_;
};

// Moves along the straight line from start to end and adds a height to y for the arcs. The same
// code serves world and local space, with local_ choosing which position is read and written.
class JumpTween final : public TweenCore {
 public:
  JumpTween(Transform* t, bool local, Vector3 end, float power, int jumps)
      : t_(t), local_(local), endInput_(end), power_(power), jumps_(std::max(1, jumps)) {}

 protected:
  void Capture() override {
    start_ = local_ ? t_->localPosition() : t_->position();
    end_ = relative ? start_ + endInput_ : endInput_;
  }
  void Apply(float e, float, int) override {
    // The line follows the raw ease, so an overshooting ease runs past the end, while the arcs
    // below use a clamped value.
    Vector3 p = Vector3::LerpUnclamped(start_, end_, e);
    float k = Mathf::Clamp01(e) * static_cast<float>(jumps_);
    // f is the progress inside the current jump. With 2 jumps, e = 0.25 gives k = 0.5 and f = 0.5,
    // so the height is 4 * 0.5 * 0.5 = 1 times power_, the top of the first arc; e = 0.5 gives f =
    // 0, back on the line.
    float f = k - std::floor(k);
    if (e >= 1.f) f = 0.f;
    p.y += power_ * 4.f * f * (1.f - f);  // one parabola per jump
    local_ ? t_->setLocalPosition(p) : t_->setPosition(p);
  }

 private:
  Transform* t_;
  bool local_;
  Vector3 endInput_;
  float power_;
  int jumps_;
  Vector3 start_, end_;
};

Tween Punch(Transform* t, Channel c, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!t) return Tween();
  auto core = std::make_shared<OffsetTween>(t, c);
  // One swing is two half-waves: vibrato 10 over 0.5 seconds gives 10 half-waves. Rounding to a
  // whole number lets the sine reach zero just as the tween ends.
  core->SetPunch(punch, static_cast<int>(std::lround(2.f * std::max(0, vibrato) * duration)), elasticity);
  core->ease = Ease::Linear;  // the swing shape is its own ease
  return Start(core, duration, t);
}

Tween Shake(Transform* t, Channel c, float duration, Vector3 strength, int vibrato, float randomness,
            bool fadeOut) {
  if (!t) return Tween();
  auto core = std::make_shared<OffsetTween>(t, c);
  // Unlike a punch, each vibrato counts one jolt, so 10 a second over 0.5 seconds gives 5.
  core->SetShake(strength, static_cast<int>(std::lround(std::max(0, vibrato) * duration)), randomness, fadeOut);
  core->ease = Ease::Linear;
  return Start(core, duration, t);
}

Vector3 All(float s) { return {s, s, s}; }

}  // namespace

Tween Tweens::PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, Channel::LocalPosition, punch, d, vibrato, elasticity);
}
Tween Tweens::PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, Channel::LocalScale, punch, d, vibrato, elasticity);
}
Tween Tweens::PunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, Channel::LocalRotation, punch, d, vibrato, elasticity);
}

// The float forms spread the strength equally over the three axes and then take the same path as
// the Vector3 forms.
Tween Tweens::ShakePosition(Transform* t, float d, float s, int v, float r, bool f) {
  return Shake(t, Channel::LocalPosition, d, All(s), v, r, f);
}
Tween Tweens::ShakePosition(Transform* t, float d, Vector3 s, int v, float r, bool f) {
  return Shake(t, Channel::LocalPosition, d, s, v, r, f);
}
Tween Tweens::ShakeRotation(Transform* t, float d, float s, int v, float r, bool f) {
  return Shake(t, Channel::LocalRotation, d, All(s), v, r, f);
}
Tween Tweens::ShakeRotation(Transform* t, float d, Vector3 s, int v, float r, bool f) {
  return Shake(t, Channel::LocalRotation, d, s, v, r, f);
}
Tween Tweens::ShakeScale(Transform* t, float d, float s, int v, float r, bool f) {
  return Shake(t, Channel::LocalScale, d, All(s), v, r, f);
}
Tween Tweens::ShakeScale(Transform* t, float d, Vector3 s, int v, float r, bool f) {
  return Shake(t, Channel::LocalScale, d, s, v, r, f);
}

Tween Tweens::Jump(Transform* t, Vector3 end, float power, int jumps, float d) {
  // Checked first because Start reads the target's handle.
  if (!t) return Tween();
  return Start(std::make_shared<JumpTween>(t, false, end, power, jumps), d, t);
}
Tween Tweens::LocalJump(Transform* t, Vector3 end, float power, int jumps, float d) {
  if (!t) return Tween();
  return Start(std::make_shared<JumpTween>(t, true, end, power, jumps), d, t);
}

}  // namespace engine
