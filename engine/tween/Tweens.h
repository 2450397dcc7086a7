// Builders of tweens: generic getter/setter tweens, transform shortcuts, punches, shakes, jumps and sequences,
// and kill/complete by target. Every builder starts its tween at once on the current runtime's TweenManager:
// a tween made during a frame first moves in that frame's tween tick (after LateUpdate); one made inside a tween
// callback first moves in the next frame.
//
// Transform shortcuts target the Transform: Tweens::Kill(transform) stops them, and destroying the object ends
// them quietly. Getter/setter tweens have no target unless SetTarget is called; give them one whenever the
// setter touches an object that may be destroyed. Render and UI rooms add their own shortcuts (material colour,
// graphic colour, image fill, anchored position, scroll) on top of To/ToAlpha with a SetTarget.
#pragma once
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

struct Tweens {
  // --- generic: any value through a getter and a setter ---
  static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
  static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
  static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  // Only the alpha of a colour.
  static Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration);
  // A float from `from` to `to`, handed to `onValue` every tick (virtual values, counters).
  static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

  // --- transforms ---
  static Tween Move(Transform* t, Vector3 end, float duration);
  static Tween MoveX(Transform* t, float end, float duration);
  static Tween MoveY(Transform* t, float end, float duration);
  static Tween MoveZ(Transform* t, float end, float duration);
  static Tween LocalMove(Transform* t, Vector3 end, float duration);
  static Tween LocalMoveX(Transform* t, float end, float duration);
  static Tween LocalMoveY(Transform* t, float end, float duration);
  static Tween LocalMoveZ(Transform* t, float end, float duration);
  // Local scale.
  static Tween Scale(Transform* t, Vector3 end, float duration);
  static Tween Scale(Transform* t, float end, float duration);
  static Tween ScaleX(Transform* t, float end, float duration);
  static Tween ScaleY(Transform* t, float end, float duration);
  static Tween ScaleZ(Transform* t, float end, float duration);
  // Euler degrees. Relative mode adds the angles to the start ones and turns through them as given.
  static Tween Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

  // --- effects (on local values; the start value is back in place at the end) ---
  // A blow in the `punch` direction that springs back: `vibrato` swings a second, `elasticity` (0..1) how far
  // each swing goes past the start.
  static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
  static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
  static Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
  // Random jolts up to `strength` (per axis for the Vector3 forms), `vibrato` a second, each turning up to
  // `randomness` degrees away from straight back; `fadeOut` shrinks them to nothing by the end. Seeded Random.
  static Tween ShakePosition(Transform* t, float duration, float strength = 1.f, int vibrato = 10,
                             float randomness = 90.f, bool fadeOut = true);
  static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90.f, bool fadeOut = true);
  static Tween ShakeRotation(Transform* t, float duration, float strength = 90.f, int vibrato = 10,
                             float randomness = 90.f, bool fadeOut = true);
  static Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90.f, bool fadeOut = true);
  static Tween ShakeScale(Transform* t, float duration, float strength = 1.f, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
  static Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
  // `numJumps` arcs of height `jumpPower` (world units) ending at `end`; the ease warps the whole flight.
  static Tween Jump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
  static Tween LocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);

  // --- sequences ---
  static engine::Sequence Sequence();

  // --- by target (Transform shortcuts target the transform) ---
  // Returns how many tweens were stopped; `complete` first jumps each to its end with its callbacks.
  static int Kill(const void* target, bool complete = false);
  static int Kill(const Object* target, bool complete = false) {
    return Kill(static_cast<const void*>(target), complete);
  }
  static int Complete(const void* target) { return Kill(target, true); }
  static int Complete(const Object* target) { return Kill(target, true); }
  static int KillAll(bool complete = false);
  static bool IsTweening(const void* target);
  static bool IsTweening(const Object* target) { return IsTweening(static_cast<const void*>(target)); }
  static int ActiveCount();
};

}  // namespace engine
