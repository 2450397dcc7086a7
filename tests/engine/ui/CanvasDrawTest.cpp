/*
 * Checks what the UI hands to the 2D renderer by building small canvases and reading the recorded
 * draw items instead of pixels. DrawAll collects the items of one draw pass, and the tests compare
 * their order, colours, clip rectangles and corners with positions worked out by hand. Screen
 * points have y going up, and boxes are placed by their centre on a canvas with a 540 x 960
 * reference. The text tests measure real glyphs, so they are skipped where no font can be found.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Draw2D.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Draw2D is shared and keeps its items, so it is cleared first; otherwise items of an earlier pass
// would be counted too. The list is returned by value and stays valid after the next pass.
std::vector<Draw2D::Item> DrawAll() {
  Draw2D& d = Draw2D::Get();
  d.Clear();
  CanvasSystem::Get().Draw(d);
  return d.items();
}

// An item's rect is in its own local space. Its transform takes a point from there to screen
// pixels.
Vector2 ScreenOf(const Draw2D::Item& it, Vector2 local) { return it.transform.Apply(local); }

TEST(CanvasDraw, GraphicsDrawInHierarchyOrderAtTheirScreenPlace) {
  // The second round doubles the screen in both directions, so the same layout must land on
  // doubled pixel positions.
  for (int scale : {1, 2}) {
    UiScene s(540 * scale, 960 * scale);
    Image* a = s.ImageBox("A", {100, 100}, {100, 50});
    a->color = Color::red();
    Image* b = s.ImageBox("B", {0, 0}, {10, 10}, a->transform());
    b->color = Color::green();
    GameObject* low = GameObject::CreateWith<RectTransform>("Low");
    // C is created last but drawn first, because the canvas order goes before the order of
    // creation. Within the other canvas, the parent A comes before its child B.
    low->AddComponent<Canvas>()->sortingOrder = -1;
    s.ImageBox("C", {10, 10}, {10, 10}, low->transform())->color = Color::blue();
    s.rt.Step(1.f / 60.f);

    auto items = DrawAll();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].paint.color, Color::blue());
    EXPECT_EQ(items[1].paint.color, Color::red());
    EXPECT_EQ(items[2].paint.color, Color::green());
    // A's lower-left and upper-right corners on screen.
    Vector2 lo = ScreenOf(items[1], items[1].rect.min()), hi = ScreenOf(items[1], items[1].rect.max());
    // A is centred at (100, 100) and measures 100 x 50, so it spans 50..150 by 75..125 before
    // scaling.
    EXPECT_NEAR(lo.x, 50.f * scale, 1e-3f);
    EXPECT_NEAR(lo.y, 75.f * scale, 1e-3f);
    EXPECT_NEAR(hi.x, 150.f * scale, 1e-3f);
    EXPECT_NEAR(hi.y, 125.f * scale, 1e-3f);
  }
}

TEST(CanvasDraw, FillAlphaMasksAndInactiveObjects) {
  UiScene s;
  Image* bar = s.ImageBox("Bar", {270, 100}, {300, 20});
  bar->imageType = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0.5f;
  bar->sprite = "RoundedRect";

  Image* faded = s.ImageBox("Faded", {270, 300}, {50, 50});
  faded->color = Color(1, 1, 1, 0.8f);
  faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* hidden = s.ImageBox("Hidden", {270, 400}, {50, 50});
  hidden->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.f;
  s.ImageBox("Off", {270, 500}, {50, 50})->gameObject()->SetActive(false);

  Image* window = s.ImageBox("Window", {270, 700}, {200, 100});
  // The window still clips its children but is not drawn itself.
  window->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  s.ImageBox("Inside", {100, 50}, {400, 40}, window->transform())->color = Color::yellow();

  auto items = DrawAll();
  // Three items remain: the bar, the faded box and the box inside the mask. Zero alpha, an
  // inactive object and the hidden mask graphic each leave out one.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].shape, SpriteShape::RoundedRect);
  EXPECT_EQ(items[0].paint.fill.method, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(items[0].paint.fill.amount, 0.5f);
  // The group's alpha multiplies the colour's own: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(items[1].paint.color.a, 0.4f, 1e-5f);
  EXPECT_EQ(items[2].paint.color, Color::yellow());
  // The clip is the window's rectangle, 270 - 100 = 170 and 700 - 50 = 650, although the box
  // inside is 400 wide and sticks out on both sides.
  EXPECT_NEAR(items[2].clip.x, 170, 1e-3f);
  EXPECT_NEAR(items[2].clip.y, 650, 1e-3f);
  EXPECT_NEAR(items[2].clip.width, 200, 1e-3f);
  EXPECT_NEAR(items[2].clip.height, 100, 1e-3f);
}

TEST(CanvasDraw, TextDrawsGlyphsInsideItsRectAndBestFitShrinksIt) {
  UiScene s;
  if (FontLibrary::Get().Resolve("") < 0) GTEST_SKIP() << "no font installed";
  auto* rt = UiScene::Box("Title", s.root(), {270, 480}, {300, 60});
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->text = "LEVEL 12";
  t->fontSize = 40;
  auto items = DrawAll();
  ASSERT_GE(items.size(), 6u);  // one per visible glyph
  for (auto& it : items) {
    EXPECT_EQ(it.kind, Draw2D::Item::Kind::Glyph);
    Vector2 lo = ScreenOf(it, it.rect.min()), hi = ScreenOf(it, it.rect.max());
    // The box spans x 120..420 and y 450..510. Vertically 10 more pixels are allowed on either
    // side.
    EXPECT_GE(lo.x, 120.f);
    EXPECT_LE(hi.x, 420.f);
    EXPECT_GE(lo.y, 440.f);
    EXPECT_LE(hi.y, 520.f);
  }

  t->text = "A MUCH LONGER TITLE THAN THE BOX HOLDS";
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 8;
  t->resizeTextMaxSize = 40;
  // Best fit picks the size between the minimum and the maximum, so the written fontSize no longer
  // decides. The preferred size is then measured at the fitted size and must be within the 300 x
  // 60 box, give or take half a unit.
  float fit = t->EffectiveFontSize();
  EXPECT_LT(fit, 40.f);
  EXPECT_GE(fit, 8.f);
  Vector2 size = t->preferredSize();
  EXPECT_LE(size.x, 300.5f);
  EXPECT_LE(size.y, 60.5f);
}

// The large-text scale: a text with room grows by the scale, a tight one only as far as its box holds it
// (never below its written size, even when it already overflows), best fit reaches past its maximum.
TEST(CanvasDraw, TextScaleEnlargesEveryTextWithinItsBox) {
  UiScene s;
  if (FontLibrary::Get().Resolve("") < 0) GTEST_SKIP() << "no font installed";
  auto text = [&](const char* name, Vector2 box, const char* words, float size) {
    Text* t = UiScene::Box(name, s.root(), {270, 480}, box)->gameObject()->AddComponent<Text>();
    t->text = words;
    t->fontSize = size;
    // Without wrapping, a long text cannot gain room by breaking into more lines, so the box width
    // really limits it.
    t->wrap = false;
    return t;
  };
  Text* roomy = text("Roomy", {400, 100}, "OK", 30);
  Text* overflowing = text("Over", {20, 20}, "A TEXT FAR WIDER THAN ITS BOX", 24);
  Text* snug = text("Snug", {300, 44}, "PLAY", 30);
  Text* fit = text("Fit", {400, 100}, "GO", 20);
  fit->resizeTextForBestFit = true;
  fit->resizeTextMinSize = 10;
  fit->resizeTextMaxSize = 30;

  CanvasSystem::Get().SetTextScale(1.5f);
  // 30 * 1.5 = 45 fits easily into 400 x 100.
  EXPECT_FLOAT_EQ(roomy->EffectiveFontSize(), 45.f);
  EXPECT_FLOAT_EQ(overflowing->EffectiveFontSize(), 24.f);
  EXPECT_GT(snug->EffectiveFontSize(), 30.f);
  EXPECT_LE(snug->preferredSize().y, 44.5f) << "grows to the box's height and stops";
  EXPECT_GT(fit->EffectiveFontSize(), 30.f);
  // The scale lifts the best-fit maximum from 30 to 45.
  EXPECT_LE(fit->EffectiveFontSize(), 45.f);

  CanvasSystem::Get().SetTextScale(1.f);
  EXPECT_FLOAT_EQ(roomy->EffectiveFontSize(), 30.f) << "the size follows the scale back";
  EXPECT_FLOAT_EQ(snug->EffectiveFontSize(), 30.f);
  // Best fit uses its maximum of 30 here, not the written size of 20, since the short text has
  // room.
  EXPECT_FLOAT_EQ(fit->EffectiveFontSize(), 30.f);
  CanvasSystem::Get().SetTextScale(10.f);
  // The scale is clamped: 10 is stored as 3.
  EXPECT_FLOAT_EQ(CanvasSystem::Get().textScale(), 3.f);
}

}  // namespace


namespace {

TEST(CanvasDraw, WorldSpaceCanvasesAreSeenAndHitThroughTheCamera) {
  UiScene s;  // an overlay canvas too: it stays on top
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->setTag("MainCamera");
  camObject->transform()->setPosition({0, 0, -10});
  // The canvas is never handed this camera directly, so it has to be found from the scene.
  camObject->AddComponent<Camera>();

  GameObject* bar = GameObject::CreateWith<RectTransform>("HealthBar");
  // The mode is switched before the rectangle is placed, because an overlay canvas overwrites its
  // own rectangle with the screen's.
  bar->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  auto* barRect = static_cast<RectTransform*>(bar->transform());
  barRect->setPosition({0, 0, 0});  // fitted to the screen while it was an overlay
  barRect->setLocalScale({1, 1, 1});
  barRect->setSizeDelta({2, 1});  // world units
  // (1, 0.5) is the middle of the 2 x 1 bar, so the image covers it completely and is centred on
  // the world origin.
  Image* fill = s.ImageBox("Fill", {1, 0.5f}, {2, 1}, bar->transform());
  fill->color = Color::red();
  Image* top = s.ImageBox("Top", {270, 480}, {20, 20});
  s.rt.Step(1.f / 60.f);

  auto items = DrawAll();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].paint.color, Color::red()) << "world space under the overlay";
  // 10 units away with a 60 degree view on 960 pixels: 960 / (20 tan 30) pixels a unit.
  float ppu = 960.f / (20.f * std::tan(30.f * Mathf::Deg2Rad));
  Vector2 lo = ScreenOf(items[0], items[0].rect.min()), hi = ScreenOf(items[0], items[0].rect.max());
  // One unit is about 83 pixels, so the 2-unit bar reaches from about 187 to 353.
  EXPECT_NEAR(lo.x, 270 - ppu, 0.05f);
  EXPECT_NEAR(hi.x, 270 + ppu, 0.05f);
  EXPECT_NEAR(hi.y - lo.y, ppu, 0.05f);

  EventSystem& es = EventSystem::Get();
  // Both images lie under the screen centre, and the overlay wins the hit just as it is drawn on
  // top.
  EXPECT_EQ(es.RaycastTop({270, 480}), top->gameObject());
  // 0.9 units from the centre is past the small overlay box but still on the bar, whose half width
  // is 1 unit. 1.1 units is off it.
  EXPECT_EQ(es.RaycastTop({270 + ppu * 0.9f, 480}), fill->gameObject());
  EXPECT_EQ(es.RaycastTop({270 + ppu * 1.1f, 480}), nullptr);

  camObject->transform()->setPosition({0, 0, 10});  // now behind the camera
  s.rt.Step(1.f / 60.f);
  // Only the overlay box is left: a world-space canvas behind the camera is neither drawn nor hit.
  EXPECT_EQ(DrawAll().size(), 1u);
  EXPECT_EQ(es.RaycastTop({270 + ppu * 0.9f, 480}), nullptr);
}

}  // namespace
