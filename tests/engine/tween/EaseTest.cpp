/*
 * Checks easing functions at their ends, at points worked out by hand and where they overshoot,
 * then curves used as eases and eases read from JSON. Evaluate maps a time from 0 to 1 to a
 * progress value, which may leave that range in between but not at the ends.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Evaluate;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it covers just the values from Unset to InOutBounce. An ease
  // placed after the last one would go untested.
  for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(Evaluate(e, 0.f), 0.f) << "ease " << i;
    EXPECT_FLOAT_EQ(Evaluate(e, 1.f), 1.f) << "ease " << i;
    EXPECT_FLOAT_EQ(Evaluate(e, -0.5f), 0.f) << "ease " << i;
    EXPECT_FLOAT_EQ(Evaluate(e, 1.5f), 1.f) << "ease " << i;
  }
}

TEST(Ease, KnownShapes) {
  // InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375. InBounce mirrors OutBounce, so at 0.5 it is 1 -
  // 0.765625 = 0.234375. Unset gives the same value as OutQuad.
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::Unset, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 0.29289f},   {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
}

TEST(Ease, BackAndElasticOvershootAndTakeParameters) {
  float peak = 0.f;
  for (float t = 0.f; t <= 1.f; t += 0.01f) peak = std::max(peak, Evaluate(Ease::OutBack, t));
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);
  engine::EaseParams strong;
  strong.overshoot = 4.f;
  // A larger overshoot makes the early dip below zero deeper.
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f, strong), Evaluate(Ease::InBack, 0.2f));
  float epeak = 0.f;
  for (float t = 0.f; t <= 1.f; t += 0.01f) epeak = std::max(epeak, Evaluate(Ease::OutElastic, t));
  EXPECT_GT(epeak, 1.1f);
  engine::EaseParams slow;
  slow.period = 0.9f;
  EXPECT_NE(Evaluate(Ease::OutElastic, 0.3f, slow), Evaluate(Ease::OutElastic, 0.3f));
}

TEST(Ease, CurveTimeIsScaledToItsLastKey) {
  // A curve drawn over two seconds still spans the whole tween.
  auto curve = engine::AnimationCurve::Linear(0.f, 0.f, 2.f, 4.f);
  // Half the tween is 1 s on the curve, where a rise from 0 to 4 over 2 s has reached 2.
  EXPECT_NEAR(engine::EvaluateCurve(curve, 0.5f), 2.f, 1e-5f);
  EXPECT_NEAR(engine::EvaluateCurve(curve, 1.f), 4.f, 1e-5f);
  // An empty curve has no last key to scale by, and the time comes back unchanged.
  EXPECT_NEAR(engine::EvaluateCurve(engine::AnimationCurve(), 0.4f), 0.4f, 1e-6f);
}

#include "engine/tween/EaseNames.h"

TEST(Ease, ContentNamesTheEases) {
  engine::ReadContext ctx("eases.json");
  Ease e = Ease::Linear;
  engine::ReadValue(nlohmann::json("InOutSine"), e, ctx);
  EXPECT_EQ(e, Ease::InOutSine);
  // Plain numbers are accepted too, so 27 has to keep meaning OutBack.
  engine::ReadValue(nlohmann::json(27), e, ctx);
  EXPECT_EQ(e, Ease::OutBack);
  EXPECT_THROW(engine::ReadValue(nlohmann::json("InOutSinus"), e, ctx), engine::ContentError);
}
