/*
 * Checks the tween system by running tweens on a fixture transform and comparing positions,
 * scales, colours and callback counts with values worked out by hand. Tests build a tween through
 * Tweens and its chained setters, let simulated time pass with Frames, then read the result
 * through X() or the transform. One frame is 0.125 s, so Frames(4) is half a second and Frames(8)
 * a full one-second tween. Expected values are linear fractions of the distance unless a test is
 * about easing, so most tests set Ease::Linear explicitly.
 */
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

TEST_F(TweenTest, MovesLinearlyAndStopsExactlyAtTheEnd) {
  int completes = 0;
  Tween tw = Tweens::LocalMoveX(t, 4.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  // 2 frames are 0.25 s of a 1 s move to 4, so x is 1. The next 6 frames reach the end exactly.
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 1.f);
  EXPECT_TRUE(tw.IsActive());
  Frames(6);
  EXPECT_FLOAT_EQ(X(), 4.f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_TRUE(tw.IsComplete());
  // Time running on past the end must not fire the callback again, and the finished tween must
  // have left the active list.
  Frames(4);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tweens::LocalMoveX(t, 1.f, 1.f);
  Frames(4);
  // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
  EXPECT_NEAR(X(), 0.75f, 1e-5f);
}

TEST_F(TweenTest, LoopKinds) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // x after every 0.5 s (1 s loops, 0 -> 1)
  } cases[] = {
      {LoopType::Restart, 2, {0.5f, 0.f, 0.5f, 1.f, 1.f}},
      {LoopType::Yoyo, 2, {0.5f, 1.f, 0.5f, 0.f, 0.f}},
      {LoopType::Incremental, 2, {0.5f, 1.f, 1.5f, 2.f, 2.f}},
      {LoopType::Yoyo, -1, {0.5f, 1.f, 0.5f, 0.f, 0.5f}},
  };
  for (auto& c : cases) {
    // A tween takes its start value from the transform, so the end position of the previous case
    // has to be cleared first.
    t->setLocalPosition({});
    int steps = 0;
    Tween tw = Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] {
      ++steps;
    });
    for (size_t i = 0; i < c.expected.size(); ++i) {
      Frames(4);
      EXPECT_NEAR(X(), c.expected[i], 1e-5f) << "loop type " << static_cast<int>(c.type) << " step " << i;
    }
    EXPECT_EQ(tw.IsActive(), c.loops < 0);
    // Both kinds of case count 2: the finite ones finish both passes, the last one included, and
    // the endless one has finished 2 passes after 2.5 s.
    EXPECT_EQ(steps, 2);
    // The endless tween is still running here and its callback refers to steps, which goes out of
    // scope with this iteration.
    tw.Kill();
  }
}

TEST_F(TweenTest, RelativeAddsToTheValueAtStart) {
  t->setLocalScale({2, 2, 2});
  // Relative turns the end value into an offset: 2 + 0.5 gives 2.5 on each axis, and y goes from 0
  // to -1. Both last 0.5 s, which is 4 frames.
  Tweens::Scale(t, 0.5f, 0.5f).SetRelative();
  Tweens::LocalMoveY(t, -1.f, 0.5f).SetRelative();
  Frames(4);
  EXPECT_EQ(t->localScale(), Vector3(2.5f, 2.5f, 2.5f));
  EXPECT_FLOAT_EQ(t->localPosition().y, -1.f);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
  int starts = 0;
  Tweens::LocalMoveX(t, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 0.f);
  EXPECT_EQ(starts, 0);
  t->setLocalPosition({6, 0, 0});  // moved while waiting: the tween starts from here
  // These two frames use up the 0.5 s delay. OnStart fires now and not when the tween was created.
  Frames(2);
  EXPECT_EQ(starts, 1);
  Frames(4);
  // Half way from the new start: 6 + (10 - 6) * 0.5 = 8. A start value read at creation would give
  // 5.
  EXPECT_FLOAT_EQ(X(), 8.f);
  Frames(4);
  EXPECT_FLOAT_EQ(X(), 10.f);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTweensButNotRealTimeOnes) {
  GameObject* other = GameObject::Create("RealTime");
  Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear);
  // SetUpdate(true) makes this tween follow real time and ignore the time scale.
  Tweens::LocalMoveX(other->transform(), 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
  Time::setTimeScale(0.f);
  Frames(4);
  EXPECT_FLOAT_EQ(X(), 0.f);
  EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 0.5f);
  Time::setTimeScale(0.5f);
  Frames(4);
  // Half a second at scale 0.5 is 0.25 s of game time, while the real-time tween has had its full
  // second.
  EXPECT_FLOAT_EQ(X(), 0.25f);
  EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 1.f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  GameObject* b = GameObject::Create("B");
  std::vector<std::string> calls;
  Tween a = Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("a"); });
  Tweens::LocalMoveX(b->transform(), 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("b"); });
  Tweens::Scale(b->transform(), 3.f, 1.f).OnComplete([&] { calls.push_back("b-scale"); });
  Frames(2);
  a.Kill();
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(a.IsComplete());
  // Killing by target covers both tweens on b and returns their number. With true they jump to
  // their end values and fire OnComplete, in the order they were created.
  EXPECT_EQ(Tweens::Kill(b->transform(), true), 2);
  EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 1.f);
  EXPECT_EQ(b->transform()->localScale(), Vector3(3, 3, 3));
  Frames(8);
  EXPECT_FLOAT_EQ(X(), 0.25f);  // left where it was killed
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "b-scale"}));
  EXPECT_EQ(Tweens::Kill(b->transform()), 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingAForeverLoopEndsTheCurrentPass) {
  bool done = false;
  Tween tw = Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    done = true;
  });
  Frames(10);  // 1.25 s: on the way back
  // The second Yoyo pass runs from 1 back to 0, so completing lands on 0. An endless loop has no
  // last pass to jump to.
  tw.Complete();
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(X(), 0.f);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  bool completed = false, updatedAfter = false;
  bool destroyed = false;
  Tween tw = Tweens::LocalMoveX(t, 1.f, 1.f).OnComplete([&] { completed = true; });
  GameObject* holder = GameObject::Create("Holder");
  float seen = 0.f;
  Tween generic = Tweens::To([&] { return seen; },
                             [&](float v) {
                               seen = v;
                               if (destroyed) updatedAfter = true;
                             },
                             1.f, 1.f)
                      .SetTarget(holder);
  Frames(2);
  Object::Destroy(go);
  Object::Destroy(holder);
  Frames(1);  // destroyed at the end of this frame
  // Set only after the frame that carries out the destruction, since a setter call during that
  // frame is still allowed.
  destroyed = true;
  Frames(10);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_FALSE(generic.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_FALSE(updatedAfter);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  tw.Kill(true);  // a dead handle is harmless
  // Setters on an ended tween must still return something chainable, so the whole chain runs
  // without effect.
  tw.SetEase(Ease::InBack).SetLoops(3).OnComplete([] {});
}

TEST_F(TweenTest, FromPlaysTowardTheCurrentValue) {
  t->setLocalScale({2, 2, 2});
  // From swaps the ends: the given 0 becomes the start and the current scale 2 the end, so half
  // time reads 1.
  Tweens::Scale(t, 0.f, 1.f).SetEase(Ease::Linear).From();
  EXPECT_EQ(t->localScale(), Vector3());  // in place at once
  Frames(4);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
  Frames(4);
  EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, GenericColourAlphaAndValue) {
  Color c = Color::white();
  // White (1, 1, 1, 1) to transparent red (1, 0, 0, 0) is (1, 0.5, 0.5, 0.5) half way: alpha is
  // blended like the other channels.
  Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color::red().WithAlpha(0.f), 1.f).SetEase(Ease::Linear);
  Color d = Color(0.2f, 0.4f, 0.6f, 1.f);
  Tweens::ToAlpha([&] { return d; }, [&](Color v) { d = v; }, 0.f, 1.f).SetEase(Ease::Linear);
  std::vector<float> values;
  Tweens::Value(10.f, 20.f, 0.25f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_EQ(c, Color(1.f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(d, Color(0.2f, 0.4f, 0.6f, 0.5f));
  // 0.25 s is 2 frames, hence two calls. The start value 10 is not reported, and nothing is called
  // after the end.
  EXPECT_EQ(values, (std::vector<float>{15.f, 20.f}));
}

TEST_F(TweenTest, CustomCurveEase) {
  // Out and back: ends where it started.
  AnimationCurve hump({{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}});
  Tweens::LocalMoveX(t, 2.f, 1.f).SetEase(hump);
  Frames(4);
  // The curve's value scales the distance: 1 at half time gives x = 2, and 0 at the end brings x
  // back to 0.
  EXPECT_NEAR(X(), 2.f, 1e-4f);
  Frames(4);
  EXPECT_NEAR(X(), 0.f, 1e-4f);
}

TEST_F(TweenTest, RotateShortWayOrThroughTheAngles) {
  GameObject* spin = GameObject::Create("Spin");
  Tweens::LocalRotate(t, {0, 90, 0}, 1.f).SetEase(Ease::Linear);
  // 360 degrees is the same orientation as 0, so the short way would not turn at all.
  // FastBeyond360 goes through the angles and passes 180 at half time.
  Tweens::LocalRotate(spin->transform(), {0, 360, 0}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(4);
  auto near = [](Quaternion a, Quaternion b) { return Quaternion::Angle(a, b) < 0.01f; };
  EXPECT_TRUE(near(t->localRotation(), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(near(spin->transform()->localRotation(), Quaternion::Euler(0, 180, 0)));
  Frames(4);
  EXPECT_TRUE(near(t->localRotation(), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(near(spin->transform()->localRotation(), Quaternion::identity()));
}

TEST_F(TweenTest, PunchAndShakeMoveThenSettleBack) {
  t->setLocalPosition({1, 2, 3});
  GameObject* s = GameObject::Create("Shaken");
  Tweens::PunchPosition(t, {0, 1, 0}, 1.f, 4, 0.5f);
  Tweens::ShakeRotation(s->transform(), 1.f, 30.f, 10, 90.f, true);
  float maxUp = 0.f, maxDown = 0.f, maxAngle = 0.f;
  for (int i = 0; i < 16; ++i) {
    // Steps of 1/16 s, finer than Frames, so that the sampled extremes come close to the real
    // swings.
    rt.Step(1.f / 16.f);
    maxUp = std::max(maxUp, t->localPosition().y - 2.f);
    maxDown = std::min(maxDown, t->localPosition().y - 2.f);
    maxAngle = std::max(maxAngle, Quaternion::Angle(Quaternion::identity(), s->transform()->localRotation()));
  }
  EXPECT_GT(maxUp, 0.4f);
  EXPECT_LT(maxDown, -0.05f);           // springs past the start
  EXPECT_GT(maxDown, -maxUp * 0.75f);  // but less far, elasticity 0.5
  EXPECT_GT(maxAngle, 5.f);
  // The limit is 54 degrees, above the strength of 30, because the total angle may exceed the
  // strength.
  EXPECT_LT(maxAngle, 30.f * 1.8f);
  // Exact comparison on purpose: the effects must restore the start pose without leaving rounding
  // behind.
  EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(s->transform()->localRotation(), Quaternion::identity());
}

TEST_F(TweenTest, JumpArcsAndLands) {
  Tweens::Jump(t, {4, 0, 0}, 2.f, 2, 1.f).SetEase(Ease::Linear);
  Frames(1);  // a quarter of the first arc
  EXPECT_NEAR(t->position().x, 0.5f, 1e-5f);
  // Two jumps in 1 s make arcs of 0.5 s. A quarter into a parabola of height 2, y is 4 * 2 * 0.25
  // * 0.75 = 1.5.
  EXPECT_NEAR(t->position().y, 1.5f, 1e-5f);
  Frames(1);
  EXPECT_NEAR(t->position().y, 2.f, 1e-5f);
  Frames(2);
  EXPECT_NEAR(t->position().y, 0.f, 1e-5f);  // between the jumps
  Frames(4);
  EXPECT_EQ(t->position(), Vector3(4, 0, 0));
}

TEST_F(TweenTest, CompletionCallbacksChainSteps) {
  // Pulse: grow, then shrink back; the second tween starts from the first one's end.
  std::vector<float> ends;
  Tweens::Scale(t, 0.5f, 0.25f).SetRelative().OnComplete([&] {
    ends.push_back(t->localScale().x);
    // Started from inside a completion callback, so the system has to accept new tweens while it
    // is finishing one. Relative reads the scale 1.5 and ends at 1.
    Tweens::Scale(t, -0.5f, 0.25f).SetRelative().OnComplete([&] { ends.push_back(t->localScale().x); });
  });
  Frames(6);
  EXPECT_EQ(ends, (std::vector<float>{1.5f, 1.f}));
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Tween tw = Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear);
  Frames(2);
  tw.Pause();
  EXPECT_FALSE(tw.IsPlaying());
  Frames(4);
  EXPECT_FLOAT_EQ(X(), 0.25f);
  tw.Play();
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 0.5f);
  // The 4 paused frames do not count: 2 + 2 played frames give 0.5 s.
  EXPECT_FLOAT_EQ(tw.Elapsed(), 0.5f);
}
