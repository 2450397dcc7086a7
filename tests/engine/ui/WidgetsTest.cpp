/*
 * Checks the UI tweens, the scroll view and the slider by stepping a headless scene and comparing
 * positions, colours and values with numbers worked out by hand. Each test, directly or through
 * the fixture, owns a UiScene and builds its widgets from plain boxes. Tweens advance as the
 * runtime is stepped, while pointer input goes through the scene's Down, Move and Up, which run a
 * frame each. Pointer positions and canvas units use the same numbers, so a box's edges tell where
 * to press.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using uitest::UiScene;

namespace {

constexpr float kDt = 0.1f;

TEST(UiTweens, AnimateLayoutColourAlphaAndFill) {
  UiScene s;
  Image* img = s.ImageBox("Zone", {100, 100}, {50, 50});
  auto* rt = img->rectTransform();
  auto* group = img->gameObject()->AddComponent<CanvasGroup>();
  img->imageType = Image::Type::Filled;
  UiTweens::AnchorPosY(rt, 300, 1.f).SetEase(Ease::Linear);
  UiTweens::Fade(img, 0.f, 1.f).SetEase(Ease::Linear);
  UiTweens::Fade(group, 0.5f, 1.f).SetEase(Ease::Linear);
  UiTweens::FillAmount(img, 0.f, 1.f).SetEase(Ease::Linear);
  UiTweens::ColorTo(s.ImageBox("Flash", {0, 0}, {10, 10}), Color::red(), 1.f).SetEase(Ease::Linear);
  // Five steps of 0.1 s are half of each tween: y goes from 100 to 200, and the group's alpha from
  // 1 towards 0.5 reaches 0.75.
  s.rt.Run(5, kDt);
  EXPECT_NEAR(rt->anchoredPosition().y, 200, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3f);
  EXPECT_NEAR(rt->position().y, 200, 1e-3f) << "the transform follows at once";
  EXPECT_NEAR(img->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(group->alpha, 0.75f, 1e-4f);
  EXPECT_NEAR(img->fillAmount, 0.5f, 1e-4f);
  // Eleven steps make 1.1 s, past the 1 s duration, so rounding in the summed steps cannot leave a
  // tween unfinished.
  s.rt.Run(6, kDt);
  EXPECT_NEAR(rt->anchoredPosition().y, 300, 1e-3f);
  EXPECT_EQ(img->fillAmount, 0.f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // Destroying the object ends its tweens quietly.
  Tween t = UiTweens::AnchorPos(rt, {0, 0}, 1.f);
  s.rt.Step(kDt);
  Destroy(img->gameObject());
  s.rt.Run(3, kDt);
  EXPECT_FALSE(t.IsActive());
}

struct ScrollTest : ::testing::Test {
  UiScene s;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  void SetUp() override {
    // A 200 x 100 view at (100..300, 400..500) over content three times as wide.
    Image* view = s.ImageBox("View", {200, 450}, {200, 100});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Without inertia the content moves only with the pointer, so positions can be checked
    // exactly.
    scroll->inertia = false;
    content = UiScene::Box("Content", view->transform(), {}, {600, 100});
    content->setPivot({0, 0.5f});
    content->setAnchorMin({0, 0.5f});
    content->setAnchorMax({0, 0.5f});
    // Pivot and anchors now sit at the left middle, so x = 0 aligns the left edges. The hidden
    // width is 600 - 200 = 400, and x runs from 0 to -400.
    content->setAnchoredPosition({0, 0});
    scroll->content = content;
  }
};

TEST_F(ScrollTest, NormalizedPositionMapsTheHiddenPart) {
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.f, 1e-4f);
  scroll->setHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().x, -200.f, 1e-3f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
  UiTweens::HorizontalNormalizedPos(scroll, 1.f, 0.5f).SetEase(Ease::Linear);
  s.rt.Run(6, kDt);
  EXPECT_NEAR(content->anchoredPosition().x, -400.f, 1e-3f);
}

TEST_F(ScrollTest, DraggingScrollsAndClampsAtTheEdges) {
  s.Down({250, 450});
  s.Move({230, 450});
  s.Move({150, 450});  // 100 to the left since the drag began at 230
  // The travel is counted from where the drag began, not from the press at 250: 150 - 230 = -80.
  EXPECT_NEAR(content->anchoredPosition().x, -80.f, 1e-3f);
  s.Move({400, 450});  // far to the right: clamped at the left edge
  EXPECT_NEAR(content->anchoredPosition().x, 0.f, 1e-3f);
  s.Up({400, 450});
  // A button inside the content gets no click when the press turns into a scroll.
  int clicks = 0;
  auto* btn = s.ImageBox("Item", {50, 50}, {80, 80}, content)->gameObject()->AddComponent<Button>();
  Subscription sub = btn->onClick.Subscribe([&] { ++clicks; });
  s.Down({140, 450});
  s.Up({140, 450});
  EXPECT_EQ(clicks, 1);
  // The content follows the drag by 100 - 120 = -20, which puts the item at x 90..170. The release
  // at 100 is still over it, so it is the drag that cancels the click.
  s.Down({140, 450});
  s.Move({120, 450});
  s.Move({100, 450});
  s.Up({100, 450});
  EXPECT_EQ(clicks, 1);
}

TEST(Slider, PressingAndDraggingSetTheValueAndTheFill) {
  UiScene s;
  Image* track = s.ImageBox("Track", {270, 100}, {400, 40});  // x 70..470
  auto* fill = UiScene::Box("Fill", track->transform(), {}, {0, 0});
  fill->setAnchorMin({0, 0});
  fill->setAnchorMax({1, 1});
  fill->setPivot({0, 0.5f});
  fill->gameObject()->AddComponent<Image>()->raycastTarget = false;
  Slider* slider = track->gameObject()->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->maxValue = 10.f;
  // Starts outside the slider's 0..10 range, so a missing notification cannot pass for a value.
  float notified = -1.f;
  Subscription sub = slider->onValueChanged.Subscribe([&](float v) { notified = v; });

  s.Down({370, 100});  // three quarters along
  EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
  EXPECT_NEAR(notified, 7.5f, 1e-4f);
  EXPECT_NEAR(fill->worldRect().width, 300.f, 1e-3f);
  // (120 - 70) / 400 of the track is 0.125, times 10 gives 1.25.
  s.Move({120, 100});
  EXPECT_NEAR(slider->value(), 1.25f, 1e-4f);
  // Left of the track's edge at 70: the drag goes on outside the track and the value stops at the
  // minimum.
  s.Move({0, 100});
  EXPECT_EQ(slider->value(), 0.f);
  s.Up({0, 100});

  slider->wholeNumbers = true;
  slider->setValue(3.4f);
  EXPECT_EQ(slider->value(), 3.f);
  EXPECT_NEAR(fill->worldRect().width, 120.f, 1e-3f);
}

}  // namespace
