// The drawing screen's furniture as a player meets it on phones of several shapes: the top bar (gear, title,
// coins, keys, level bubbles with their badges), the ink bar, the drawing panel, the palette, the instruction
// line and the buttons stand apart and on screen. The bonus (5) and boss (10) levels carry the largest badges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/studio/PrefKeys.h"
#include "tests/game/ui/HudTestWorld.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

struct Box {
  std::string name;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool empty() const { return x1 < x0; }
  void Add(float ax, float ay, float bx, float by) {
    x0 = std::min(x0, ax), y0 = std::min(y0, ay), x1 = std::max(x1, bx), y1 = std::max(y1, by);
  }
  // Apart by at least `gap` screen pixels on one axis.
  bool ApartFrom(const Box& o, float gap) const {
    return x1 + gap <= o.x0 || o.x1 + gap <= x0 || y1 + gap <= o.y0 || o.y1 + gap <= y0;
  }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << b.name << " [" << b.x0 << ", " << b.y0 << " - " << b.x1 << ", " << b.y1 << "]";
}

RectTransform* RectOf(GameObject* go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }

// What a graphic puts on screen: a text's laid-out lines inside its box, an image's whole rectangle.
void AddInk(Box& box, GameObject* go) {
  RectTransform* rt = RectOf(go);
  if (!rt) return;
  auto c = rt->GetWorldCorners();
  float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
  if (auto* text = go->GetComponent<engine::Text>()) {
    if (text->text.empty()) return;
    const engine::Vector2 box2 = rt->rect().size();
    const engine::Vector2 pref = text->preferredSize();
    const float sx = (x1 - x0) / std::max(box2.x, 1e-3f), sy = (y1 - y0) / std::max(box2.y, 1e-3f);
    const float w = std::min(pref.x, box2.x) * sx, h = std::min(pref.y, box2.y) * sy;
    const int a = static_cast<int>(text->alignment);
    const float fx = (a % 3) * 0.5f, fy = 1.f - (a / 3) * 0.5f;  // 0 left/bottom, 1 right/top
    x0 = x0 + (x1 - x0 - w) * fx;
    y0 = y0 + (y1 - y0 - h) * fy;
    x1 = x0 + w;
    y1 = y0 + h;
  }
  box.Add(x0, y0, x1, y1);
}

// The ink of an object and of every shown graphic under it.
Box InkOf(const std::string& name, const std::string& path) {
  Box box{name};
  GameObject* root = GameObject::Find(path);
  if (!root || !root->activeInHierarchy()) return box;
  std::vector<GameObject*> todo{root};
  while (!todo.empty()) {
    GameObject* go = todo.back();
    todo.pop_back();
    if (!go->activeInHierarchy()) continue;
    if (auto* g = go->GetComponent<engine::Graphic>(); g && g->enabled() && g->color.a > 0.05f) AddInk(box, go);
    for (int i = 0; i < go->transform()->childCount(); ++i) todo.push_back(go->transform()->GetChild(i)->gameObject());
  }
  return box;
}

struct Shape {
  int w, h;
};

class DrawingScreenLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(DrawingScreenLayout, FurnitureStandsApartAndOnScreen) {
  const Shape shape = GetParam();
  for (int level : {5, 10}) {
    SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
    HudTestWorld world;
    engine::Screen::SetSize(shape.w, shape.h);
    engine::Prefs::SetInt(PrefKeys::CurrentFakeLevel, level);
    engine::Prefs::SetInt(PrefKeys::CurrentLevel, level - 1);
    engine::Prefs::SetInt(PrefKeys::RealLevel, level - 1);
    engine::Prefs::SetInt(PrefKeys::KeysAlreadyShown, 1);
    world.LoadGameScene();
    world.RunSeconds(1.5f);  // the zone has slid in, the title and the bar have grown

    const std::string zone = "DrawingScreen/Canvas/Zone/";
    const std::vector<Box> boxes = {
        InkOf("gear", "HUD/Canvas/SettingsScreen/Gear"),
        InkOf("title", "HUD/Canvas/TopBar/LevelTitle"),
        InkOf("coins", "HUD/Canvas/CoinCounter"),
        InkOf("keys", "HUD/Canvas/TopBar/KeyPanel"),
        InkOf("level bar", "HUD/Canvas/TopBar/LevelsBar"),
        InkOf("ink bar", zone + "InkBar"),
        InkOf("draw panel", zone + "DrawPanel"),
        InkOf("palette", zone + "ColorsPalette"),
        InkOf("instructions", zone + "InstructionsPanel"),
        InkOf("erase", zone + "EraseButton"),
        InkOf("undo", zone + "BodyControls/Undo"),
        InkOf("next", zone + "BodyControls/Rig"),
    };
    for (const Box& b : boxes) {
      ASSERT_FALSE(b.empty()) << b.name << " is not shown";
      EXPECT_TRUE(b.x0 >= 0.f && b.y0 >= 0.f && b.x1 <= shape.w && b.y1 <= shape.h) << b << " leaves the screen";
    }
    constexpr float kGap = 3.f;  // screen pixels
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_TRUE(boxes[i].ApartFrom(boxes[j], kGap)) << boxes[i] << " touches " << boxes[j];

    // The boss banner may cross the panel's top edge but never the body guide the player draws over.
    const Box banner = InkOf("boss banner", "HUD/Canvas/BossBanner");
    EXPECT_EQ(banner.empty(), level != 10);
    if (!banner.empty()) {
      for (const char* name : {"ink bar", "level bar", "palette"})
        for (const Box& b : boxes)
          if (b.name == name) EXPECT_TRUE(banner.ApartFrom(b, kGap)) << banner << " touches " << b;
      EXPECT_TRUE(banner.ApartFrom(InkOf("guide", zone + "DrawPanel/VitruvianMan"), kGap)) << banner;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, DrawingScreenLayout,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1170}, Shape{600, 800}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
