/*
 * Checks the 2D draw list by reading back its recorded items instead of pixels. Shapes keep the
 * alpha, clip and transform in force when they were drawn, shapes that would show nothing are
 * dropped, and the next Runtime step empties the list. The other tests cover how transforms
 * combine and how text is measured, wrapped, fitted and aligned.
 */
#include "engine/render/Draw2D.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using namespace engine;

TEST(Draw2D, RecordsShapesWithStateAndClearsNextFrame) {
  Runtime rt;
  Draw2D& d = Draw2D::Get();
  d.PushAlpha(0.5f);
  d.PushClip(Rect(0, 0, 100, 100));
  // Nested clips intersect: 0 to 100 and 50 to 150 leave 50 to 100 on both axes, a 50 by 50
  // rectangle.
  d.PushClip(Rect(50, 50, 100, 100));
  d.PushTransform(Transform2D::Translate({10, 20}));
  d.RoundedRect(Rect(1, 2, 30, 40), 5, Color::red());
  d.PopTransform();
  d.PopClip();
  d.PopClip();
  d.PopAlpha();
  d.Circle({5, 5}, 0, Color::red());                        // empty: nothing
  d.FillRect(Rect(0, 0, 10, 10), Color::clear());            // invisible: nothing
  Paint none{Color::white()};
  none.fill = {FillMethod::Radial360, 0.f};
  d.Shape(SpriteShape::Star, Rect(0, 0, 10, 10), none);      // filled to nothing
  ASSERT_EQ(d.items().size(), 1u);
  const auto& it = d.items()[0];
  EXPECT_EQ(it.shape, SpriteShape::RoundedRect);
  EXPECT_FLOAT_EQ(it.paint.color.a, 0.5f);
  EXPECT_EQ(it.clip, Rect(50, 50, 50, 50));
  // The item still holds the translation after the pops: (1, 2) + (10, 20) = (11, 22).
  EXPECT_EQ(it.transform.Apply({1, 2}), Vector2(11, 22));
  rt.Step(1.f / 60);
  EXPECT_TRUE(d.items().empty());
}

TEST(Draw2D, TransformsComposeRotationAboutPivot) {
  // The point lies 10 to the right of the pivot, and a quarter turn moves it to 10 along positive
  // y.
  Transform2D r = Transform2D::Rotate(90, {10, 10});
  Vector2 p = r.Apply({20, 10});
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 20, 1e-4);
  // The right-hand transform applies first: (1, 1) scales to (2, 2), then moves to (7, 2).
  // Swapped, it would give (12, 2).
  Transform2D t = Transform2D::Translate({5, 0}) * Transform2D::Scale({2, 2});
  EXPECT_EQ(t.Apply({1, 1}), Vector2(7, 2));
}

TEST(Draw2D, TextWrapsAlignsAndFits) {
  Runtime rt;
  Draw2D& d = Draw2D::Get();
  TextStyle s;
  s.size = 40;
  TextMetrics one = d.MeasureText("Tap to start", {1000, 200}, s);
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_GT(one.size.x, 100);
  EXPECT_TRUE(one.fits);
  TextMetrics wrapped = d.MeasureText("Tap to start", {one.size.x * 0.6f, 200}, s);
  EXPECT_EQ(wrapped.lineCount, 2);
  EXPECT_LT(wrapped.size.x, one.size.x);
  EXPECT_FALSE(d.MeasureText("Tap to start", {1000, 20}, s).fits);
  EXPECT_EQ(d.MeasureText("a\nb\nc", {1000, 1000}, s).lineCount, 3);

  // The result must be the largest size that fits, so one unit more has to overflow. That only
  // holds while the box, not the upper limit of 200, is what stops it.
  float best = d.BestFitSize("LEVEL 007", {200, 100}, s, 10, 200);
  s.size = best;
  EXPECT_TRUE(d.MeasureText("LEVEL 007", {200, 100}, s).fits);
  s.size = best + 1;
  EXPECT_FALSE(d.MeasureText("LEVEL 007", {200, 100}, s).fits);

  // Glyphs land inside the box, right-aligned text ends at the box's right edge.
  s.size = 40;
  s.alignH = TextAlignH::Right;
  Rect box(100, 100, 400, 80);
  d.Text("Coins 95", box, s);
  ASSERT_EQ(d.items().size(), 7u);  // the space draws nothing
  float right = 0;
  for (const auto& it : d.items()) {
    EXPECT_EQ(it.kind, Draw2D::Item::Kind::Glyph);
    EXPECT_GE(it.rect.x, box.x);
    EXPECT_GE(it.rect.y, box.y - 2);
    EXPECT_LE(it.rect.yMax(), box.yMax() + 2);
    right = std::max(right, it.rect.xMax());
  }
  // The tolerance leaves room for the gap between the last glyph's rectangle and the end of the
  // line.
  EXPECT_NEAR(right, box.xMax(), 8);
}
