// Cost of a 40-element HUD: layout and draw-list building, pointer raycasts, a frame with a finger dragging,
// and a frame with every element tweening its anchored position.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Draw2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

// Builds a fixed HUD in a headless runtime and times separate parts of its per-frame work. The Hud
// constructor makes a tree of rects through Box, keeps a pointer to each and runs one frame before
// any timing starts. Two benchmarks then call the canvas system directly without stepping the
// runtime; the other two step it, driven by queued pointer events or by running tweens. The canvas
// system and the draw list are reached through static Get calls, so each benchmark makes its Hud
// first.
RectTransform* Box(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
  rt->setAnchorMin(anchor);
  rt->setAnchorMax(anchor);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return rt;
}

// 40 graphics: a top bar with level bubbles and texts, a coin counter, power-up icons under a mask, a
// filled ink bar, buttons with labels and a full-screen fader.
struct Hud {
  // Declared first, so the runtime exists before the constructor body creates objects and is
  // destroyed after the pointer list.
  Runtime rt{RuntimeOptions{.headless = true, .seed = 1}};
  // Parents come before their children here. The count is 11 for the bar, bubbles and levels, 9
  // for the panel and icons, 1 for the ink, 12 for buttons and labels, 2 for the coins, 4 keys and
  // 1 fader: 40. The canvas root is not in it.
  std::vector<RectTransform*> elements;
  explicit Hud() {
    Screen::SetSize(1080, 1920);
    GameObject* canvas = GameObject::CreateWith<RectTransform>("HUD");
    canvas->AddComponent<Canvas>();
    Transform* root = canvas->transform();
    // Returns the game object, so a component can be added in the same expression.
    auto add = [&](RectTransform* r) {
      elements.push_back(r);
      return r->gameObject();
    };
    const char* shapes[] = {"Circle", "Star", "Coin", "Key", "Heart", "Lightning", "Shield", "Magnet"};
    RectTransform* bar = Box("Bar", root, {0.5f, 1}, {0, -80}, {500, 80});
    add(bar)->AddComponent<Image>()->sprite = "RoundedRect";
    for (int i = 0; i < 5; ++i) {
      GameObject* bubble = add(Box("Bubble" + std::to_string(i), bar, {0, 0.5f}, {50.f + i * 100, 0}, {60, 60}));
      bubble->AddComponent<Image>()->sprite = "Circle";
      GameObject* label = add(Box("Level", bubble->transform(), {0.5f, 0.5f}, {}, {60, 40}));
      Text* t = label->AddComponent<Text>();
      t->text = std::to_string(i + 11);
      t->fontSize = 28;
      t->raycastTarget = false;
    }
    RectTransform* panel = Box("PowerUps", root, {0, 0.5f}, {80, 0}, {120, 500});
    add(panel)->AddComponent<Image>()->color = Color(0, 0, 0, 0.3f);
    panel->gameObject()->AddComponent<Mask>();
    for (int i = 0; i < 8; ++i) {
      // Offsets run from -40 to -460 in steps of 60, so all eight icons fit in the panel's height
      // of 500.
      GameObject* icon = add(Box("Icon", panel, {0.5f, 1}, {0, -40.f - i * 60}, {50, 50}));
      Image* img = icon->AddComponent<Image>();
      img->sprite = shapes[i];
      img->imageType = Image::Type::Filled;
      img->fillMethod = Image::FillMethod::Radial360;
      img->fillAmount = 0.1f * i;
    }
    GameObject* ink = add(Box("Ink", root, {0.5f, 0}, {0, 300}, {400, 30}));
    Image* fill = ink->AddComponent<Image>();
    fill->imageType = Image::Type::Filled;
    fill->fillAmount = 0.6f;
    for (int i = 0; i < 6; ++i) {
      // Centres run from -250 to 250; a width of 90 at a spacing of 100 leaves gaps of 10.
      GameObject* b = add(Box("Button", root, {0.5f, 0}, {-250.f + i * 100, 150}, {90, 90}));
      b->AddComponent<Image>()->sprite = "RoundedRect";
      b->AddComponent<Button>();
      GameObject* label = add(Box("Label", b->transform(), {0.5f, 0.5f}, {}, {90, 40}));
      Text* t = label->AddComponent<Text>();
      t->text = "GO";
      t->raycastTarget = false;
    }
    GameObject* coins = add(Box("Coins", root, {1, 1}, {-100, -160}, {160, 50}));
    coins->AddComponent<Image>()->sprite = "RoundedRect";
    Text* ct = add(Box("Count", coins->transform(), {0.5f, 0.5f}, {}, {160, 50}))->AddComponent<Text>();
    ct->text = "1,250";
    ct->resizeTextForBestFit = true;
    for (int i = 0; i < 4; ++i) add(Box("Key", root, {1, 1}, {-60.f - i * 50, -220}, {40, 40}))->AddComponent<Image>()->sprite = "Key";
    GameObject* fader = add(Box("Fader", root, {0.5f, 0.5f}, {}, {540, 960}));
    fader->AddComponent<Image>()->color = Color(0, 0, 0, 0.2f);
    // The fader is the root's last child and lies over the rest, so it must let pointers through
    // to the buttons.
    fader->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    rt.Step(1.f / 60.f);
  }
};

void BM_HudLayoutAndDrawList(benchmark::State& state) {
  Hud hud;
  Draw2D& d = Draw2D::Get();
  CanvasSystem& cs = CanvasSystem::Get();
  std::vector<CanvasSystem::Entry> entries;
  // Collected once, outside the timing, only to report the number of graphics.
  cs.Collect(entries);
  for (auto _ : state) {
    // Without this the items of every iteration would pile up, and the drawItems counter would
    // give their total instead of one frame's.
    d.Clear();
    cs.UpdateLayout();
    cs.Draw(d);
    benchmark::DoNotOptimize(d.items().data());
  }
  state.counters["graphics"] = static_cast<double>(entries.size());
  state.counters["drawItems"] = static_cast<double>(d.items().size());
}
BENCHMARK(BM_HudLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_HudRaycast(benchmark::State& state) {
  Hud hud;
  // Kept outside the loop so that its storage can be reused between raycasts.
  std::vector<CanvasSystem::Hit> hits;
  for (auto _ : state) {
    CanvasSystem::Get().RaycastAll({540, 300}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_HudRaycast)->Unit(benchmark::kMicrosecond);

// A whole headless frame while a finger drags across the buttons (events, layout, no drawing).
void BM_HudFrameWhileDragging(benchmark::State& state) {
  Hud hud;
  hud.rt.input().Queue(PointerEvent{PointerEvent::Type::Down, 0, {100, 300}});
  // The press gets a frame of its own, so the moves that follow belong to a finger already down;
  // it is never lifted.
  hud.rt.Step(1.f / 60.f);
  float x = 100;
  for (auto _ : state) {
    // Steps by 7 from 100 up to 1003, the first value above 1000, then jumps back to 100: a cycle
    // of 130 frames.
    x = x > 1000 ? 100 : x + 7;
    hud.rt.input().Queue(PointerEvent{PointerEvent::Type::Move, 0, {x, 300}});
    hud.rt.Step(1.f / 60.f);
  }
}
BENCHMARK(BM_HudFrameWhileDragging)->Unit(benchmark::kMicrosecond);

// Every element moving: anchored-position tweens re-lay out their subtrees each frame.
void BM_HudFrameAllTweening(benchmark::State& state) {
  Hud hud;
  // Each target is relative to the element's own start, 50 units up in one second and back again.
  // Children tween as well as their parents, so a label's motion adds to its button's.
  for (RectTransform* r : hud.elements)
    UiTweens::AnchorPosY(r, r->anchoredPosition().y + 50, 1.f).SetLoops(-1, LoopType::Yoyo);
  Draw2D& d = Draw2D::Get();
  for (auto _ : state) {
    hud.rt.Step(1.f / 60.f);
    d.Clear();
    CanvasSystem::Get().Draw(d);  // headless skips OnRender: draw as a windowed frame would
  }
}
BENCHMARK(BM_HudFrameAllTweening)->Unit(benchmark::kMicrosecond);

}  // namespace
