/*
 * Checks where RectTransform puts rectangles by laying out small canvases and comparing corners
 * and positions with hand-worked numbers. Anchors are fractions of the parent's rectangle, and
 * anchored positions and sizes are canvas units that the canvas scale turns into pixels. The tests
 * cover screens of several shapes, the canvas scale modes, moving and re-parenting, copies made by
 * Instantiate, and the conversion of screen points. After a change to the screen or to the canvas
 * settings a test steps one frame, so that the scale is worked out again before it is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Compares x and y only; the z of the world position is ignored.
void ExpectNear(Vector3 a, Vector2 b, float tol = 0.01f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

struct ScreenCase {
  int w, h;
};

class AcrossScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AcrossScreens, AnchorsPlaceElementsOnEveryScreen) {
  const auto [w, h] = GetParam();
  UiScene s(w, h);
  s.canvas->screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
  s.rt.Step(1.f / 60.f);
  // For 1280 x 720 this is sqrt(2.370 * 0.75) = 1.333.
  float scale = std::sqrt((w / 540.f) * (h / 960.f));  // match 0.5 is the geometric mean
  ASSERT_NEAR(s.canvas->currentScale(), scale, 1e-4f);

  // Top-right badge, 20 x 30 in from the corner.
  auto* badge = UiScene::Box("Badge", s.root(), {}, {100, 50});
  badge->setAnchorMin({1, 1});
  badge->setAnchorMax({1, 1});
  badge->setPivot({1, 1});
  // Measured from the anchor to the pivot, both at the top-right corner here, so the badge's own
  // corner ends up 20 and 30 units in.
  badge->setAnchoredPosition({-20, -30});
  // Bottom bar stretched across the width with 20 margins, 10 up from the bottom.
  auto* bar = UiScene::Box("Bar", s.root(), {}, {0, 0});
  bar->setAnchorMin({0, 0});
  bar->setAnchorMax({1, 0});
  bar->setPivot({0.5f, 0});
  // Across a stretched axis the size is a difference to the anchored span: -40 leaves 20 units on
  // each side. The vertical anchors coincide, so 80 is the real height.
  bar->setSizeDelta({-40, 80});
  bar->setAnchoredPosition({0, 10});
  auto* dot = UiScene::Box("Dot", bar, {}, {10, 10});
  dot->setAnchorMin({0.5f, 0.5f});
  dot->setAnchorMax({0.5f, 0.5f});
  dot->setAnchoredPosition({0, 0});

  auto c = badge->GetWorldCorners();
  // Corner 0 is the lower left and corner 2 the upper right. The badge's lower left is 20 + 100
  // units from the right and 30 + 50 from the top.
  ExpectNear(c[2], {w - 20 * scale, h - 30 * scale});
  ExpectNear(c[0], {w - 120 * scale, h - 80 * scale});
  auto b = bar->GetWorldCorners();
  ExpectNear(b[0], {20 * scale, 10 * scale});
  ExpectNear(b[2], {w - 20 * scale, 90 * scale});
  // rect() is in canvas units, so the screen width is divided by the scale before the margins come
  // off.
  EXPECT_NEAR(bar->rect().width, w / scale - 40, 0.01f);
  // The dot is in the middle of the bar: 10 up plus half of its height of 80 makes 50.
  ExpectNear(dot->position(), {w * 0.5f, 50 * scale});

  // The screen turns: the next frame lays out again and the anchors still hold.
  Screen::SetSize(h, w);
  s.rt.Step(1.f / 60.f);
  // The old scale still applies after the turn, because swapping width and height leaves the
  // product w * h unchanged.
  ExpectNear(badge->GetWorldCorners()[2], {h - 20 * scale, w - 30 * scale});
  ExpectNear(dot->position(), {h * 0.5f, 50 * scale});
  EXPECT_EQ(badge->anchoredPosition(), Vector2(-20, -30));
}

INSTANTIATE_TEST_SUITE_P(Screens, AcrossScreens,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920}, ScreenCase{1080, 2400},
                                           ScreenCase{768, 1024}, ScreenCase{1280, 720}));

TEST(CanvasScale, MatchPicksWidthHeightOrTheMix) {
  // The screen is 2 times the reference in width and 1 times in height, so match 0 gives 2, match
  // 1 gives 1, and the middle gives sqrt(2 * 1).
  struct Case {
    float match, expected;
  } cases[] = {{0.f, 2.f}, {1.f, 1.f}, {0.5f, std::sqrt(2.f)}};
  for (auto& c : cases) EXPECT_NEAR(Canvas::ScaleFor({1080, 960}, {540, 960}, c.match), c.expected, 1e-5f) << c.match;

  // Expand keeps the whole reference on screen (a tall or a short phone gets more room, never less); Shrink
  // covers the screen with it.
  struct ModeCase {
    float w, h;
    Canvas::ScreenMatchMode mode;
    float expected;
  } modes[] = {{540, 1170, Canvas::ScreenMatchMode::Expand, 1.f},
               {600, 800, Canvas::ScreenMatchMode::Expand, 800.f / 960.f},
               {1080, 2340, Canvas::ScreenMatchMode::Expand, 2.f},
               {600, 800, Canvas::ScreenMatchMode::Shrink, 600.f / 540.f},
               {1080, 960, Canvas::ScreenMatchMode::MatchWidthOrHeight, std::sqrt(2.f)}};
  for (auto& c : modes)
    EXPECT_NEAR(Canvas::ScaleFor({c.w, c.h}, {540, 960}, c.mode, 0.5f), c.expected, 1e-5f) << c.w << "x" << c.h;
  for (auto& c : modes) {
    if (c.mode != Canvas::ScreenMatchMode::Expand) continue;
    // No mode is set on this canvas, so the check relies on UiScene providing Expand. On 600 x 800
    // the root becomes 720 x 960 units.
    UiScene e(static_cast<int>(c.w), static_cast<int>(c.h));
    e.rt.Step(1.f / 60.f);
    EXPECT_GE(e.root()->rect().width, 540.f - 1e-3f);
    EXPECT_GE(e.root()->rect().height, 960.f - 1e-3f);
  }

  UiScene s(1080, 1920);
  s.canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  s.canvas->scaleFactor = 1.5f;
  s.rt.Step(1.f / 60.f);
  EXPECT_FLOAT_EQ(s.canvas->currentScale(), 1.5f);
  // A constant pixel size ignores the reference: 1080 / 1.5 = 720 units.
  EXPECT_NEAR(s.root()->rect().width, 720.f, 1e-3f);
}

TEST(RectTransform, MovingTheTransformUpdatesTheAnchoredPosition) {
  UiScene s;
  auto* panel = UiScene::Box("Panel", s.root(), {200, 300}, {200, 200});
  auto* child = UiScene::Box("Child", panel, {50, 50}, {20, 20});
  // The panel's lower-left corner is at (100, 200), so (50, 50) inside it is (150, 250) on screen.
  ExpectNear(child->position(), {150, 250});

  child->setPosition({160, 270, 0});
  EXPECT_EQ(child->anchoredPosition(), Vector2(60, 70));
  // Local positions count from the panel's pivot in its middle, anchored ones from its lower-left
  // corner. -90 and -80 from the middle are 10 and 20 from the corner.
  child->setLocalPosition({-100 + 10, -100 + 20, 0});
  EXPECT_EQ(child->anchoredPosition(), Vector2(10, 20));

  // Re-parented keeping its place: the anchored position is now relative to the canvas.
  child->SetParent(s.root(), true);
  ExpectNear(child->position(), {110, 220});
  EXPECT_EQ(child->anchoredPosition(), Vector2(110, 220));

  // A parent's size change moves stretched children, not the parent's pivot.
  auto* fill = UiScene::Box("Fill", panel, {}, {0, 0});
  fill->setAnchorMin({0, 0});
  fill->setAnchorMax({1, 1});
  fill->setPivot({0, 0});
  panel->setSizeDelta({400, 100});
  EXPECT_NEAR(fill->rect().width, 400, 1e-3f);
  // The panel keeps its centre at (200, 300), so with 400 x 100 its lower-left corner, where fill
  // has its pivot, moves to (0, 250).
  ExpectNear(fill->position(), {0, 250});
  ExpectNear(panel->position(), {200, 300});
}

TEST(RectTransform, OffsetsAndSizesKeepTheAnchors) {
  UiScene s;
  auto* r = UiScene::Box("R", s.root(), {}, {0, 0});
  r->setAnchorMin({0, 0});
  r->setAnchorMax({1, 1});
  r->setOffsetMin({10, 20});
  r->setOffsetMax({-30, -40});
  EXPECT_EQ(r->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(r->offsetMax(), Vector2(-30, -40));
  Rect wr = r->worldRect();
  EXPECT_NEAR(wr.xMin(), 10, 1e-3f);
  EXPECT_NEAR(wr.yMin(), 20, 1e-3f);
  EXPECT_NEAR(wr.xMax(), 510, 1e-3f);
  // The offsets are distances from the matching corners of the 540 x 960 root: 540 - 30 = 510 and
  // 960 - 40 = 920.
  EXPECT_NEAR(wr.yMax(), 920, 1e-3f);

  r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(r->rect().width, 100, 1e-3f);
  // The anchors still span the whole width, so it is the size difference that has to make up the
  // 100 units.
  EXPECT_EQ(r->anchorMax(), Vector2(1, 1));
}

TEST(RectTransform, InstantiateCopiesTheLayout) {
  UiScene s;
  auto* tmpl = UiScene::Box("Coin", s.root(), {100, 100}, {40, 40});
  tmpl->setAnchorMin({1, 0});
  tmpl->setAnchorMax({1, 0});
  tmpl->setAnchoredPosition({-50, 60});
  GameObject* copy = Instantiate(tmpl->gameObject(), s.root());
  auto* rt = copy->GetComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchorMin(), Vector2(1, 0));
  EXPECT_EQ(rt->sizeDelta(), Vector2(40, 40));
  // Anchored to the bottom-right corner (540, 0), so (-50, 60) gives (490, 60).
  ExpectNear(rt->position(), {490, 60});

  // A child anchored inside its template lands inside the copy at once, before anything asks for a layout:
  // its place is read straight from the transform when it is drawn.
  auto* icon = UiScene::Box("Icon", tmpl, {}, {20, 20});
  icon->setAnchorMin({0.5f, 1});
  icon->setAnchorMax({0.5f, 1});
  icon->setPivot({0.5f, 1});
  icon->setAnchoredPosition({0, -6});
  // Copied again because the first copy was made before the icon existed. No frame is stepped
  // between this and reading the position.
  GameObject* second = Instantiate(tmpl->gameObject(), s.root());
  const Vector3 top = second->transform()->Find("Icon")->position();
  // The coin's centre is at y 60 and it is 40 high, so its top is at 80, and 6 below that is 74.
  ExpectNear(top, {490, 74});
}

TEST(RectTransformUtility, ScreenPointsAgainstRotatedAndScaledRects) {
  UiScene s;
  auto* r = UiScene::Box("R", s.root(), {270, 480}, {200, 100});
  r->setLocalEulerAngles({0, 0, 90});  // now 100 wide, 200 tall on screen
  r->setLocalScale({1.5f, 1.5f, 1});
  // Scaled by 1.5 the rectangle reaches 150 pixels up and down but only 75 sideways, so 140 is
  // inside vertically and outside horizontally.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {270, 480 + 140}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {270 + 140, 480}));
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {270, 480 + 30}, nullptr, local));
  // 30 pixels up is 30 / 1.5 = 20 local units, and after the quarter turn the rectangle's own x
  // axis points up the screen.
  EXPECT_NEAR(local.x, 20, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
}

}  // namespace
