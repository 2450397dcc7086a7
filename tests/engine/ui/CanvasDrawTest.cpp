#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/Draw2D.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiScene;

namespace {

std::vector<Draw2D::Item> DrawAll() {
  Draw2D& d = Draw2D::Get();
  d.Clear();
  CanvasSystem::Get().Draw(d);
  return d.items();
}

Vector2 ScreenOf(const Draw2D::Item& it, Vector2 local) { return it.transform.Apply(local); }

TEST(CanvasDraw, GraphicsDrawInHierarchyOrderAtTheirScreenPlace) {
  for (int scale : {1, 2}) {
    UiScene s(540 * scale, 960 * scale);
    Image* a = s.ImageBox("A", {100, 100}, {100, 50});
    a->color = Color::red();
    Image* b = s.ImageBox("B", {0, 0}, {10, 10}, a->transform());
    b->color = Color::green();
    GameObject* low = GameObject::CreateWith<RectTransform>("Low");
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
  window->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  s.ImageBox("Inside", {100, 50}, {400, 40}, window->transform())->color = Color::yellow();

  auto items = DrawAll();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].shape, SpriteShape::RoundedRect);
  EXPECT_EQ(items[0].paint.fill.method, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(items[0].paint.fill.amount, 0.5f);
  EXPECT_NEAR(items[1].paint.color.a, 0.4f, 1e-5f);
  EXPECT_EQ(items[2].paint.color, Color::yellow());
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
    EXPECT_GE(lo.x, 120.f);
    EXPECT_LE(hi.x, 420.f);
    EXPECT_GE(lo.y, 440.f);
    EXPECT_LE(hi.y, 520.f);
  }

  t->text = "A MUCH LONGER TITLE THAN THE BOX HOLDS";
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 8;
  t->resizeTextMaxSize = 40;
  float fit = t->EffectiveFontSize();
  EXPECT_LT(fit, 40.f);
  EXPECT_GE(fit, 8.f);
  Vector2 size = t->preferredSize();
  EXPECT_LE(size.x, 300.5f);
  EXPECT_LE(size.y, 60.5f);
}

}  // namespace
