// The drawing screen of the real game scene driven by touches: the zone slides in, a tap beside it moves it down
// out of the way and the tab brings it back; the first level's finger waits for the first stroke; NEXT with only a
// tap drawn says so instead of doing nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/DrawZoneUIController.h"
#include "game/fx/ShowUpAnimation.h"
#include "game/flow/GameBootstrap.h"
#include "game/studio/PrefKeys.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kDt = 1.f / 60.f;

// With $INKBRAWL_SHOTS set the scene is rendered offscreen and Shot() writes PNGs there (to look at).
const char* ShotsDir() {
  const char* env = std::getenv("INKBRAWL_SHOTS");
  return env && *env ? env : nullptr;
}

struct DrawingGame : HeadlessWorld {
  explicit DrawingGame(int shownLevel) : HeadlessWorld(HeadlessWorld::Options{.headless = ShotsDir() == nullptr}) {
    if (ShotsDir()) {
      engine::RendererOptions render;
      render.offscreen = true;
      render.screenshotsDir = ShotsDir();
      engine::Renderer::Install(*rt, render);
    }
    engine::Prefs::SetInt(PrefKeys::CurrentFakeLevel, shownLevel);
    engine::Prefs::SetInt(PrefKeys::CurrentLevel, shownLevel - 1);
    engine::Prefs::SetInt(PrefKeys::RealLevel, shownLevel - 1);
    StartGame(*rt);
    rt->RunUntil([&] { return rt->scenes().activeScene() && rt->scenes().activeScene()->buildIndex() == 1; },
                 600, kDt);
    Seconds(1.2f);  // the loading fade and the zone's slide in
    dm = DrawManager::get();
    zone = dm ? dm->drawZoneUIController.get() : nullptr;
  }
  void Seconds(float s) { rt->Run(static_cast<int>(s / kDt + 0.5f), kDt); }
  void Tap(Vector2 p) {
    input.Tap(p);
    Seconds(0.1f);
  }
  float ZoneY() const {
    return static_cast<engine::RectTransform*>(zone->transform())->anchoredPosition().y;
  }
  // A screen point whose tap reaches `go` (or its children) first.
  static std::optional<Vector2> PointOn(const GameObject* go) {
    engine::EventSystem* es = engine::EventSystem::current();
    for (float y = 20.f; y < engine::Screen::height(); y += 40.f)
      for (float x = 10.f; x < engine::Screen::width(); x += 40.f)
        if (GameObject* top = es->RaycastTop({x, y}); top && top->transform()->IsChildOf(go->transform()))
          return Vector2(x, y);
    return std::nullopt;
  }
  void Shot(const char* file) const {
    if (ShotsDir() && engine::Renderer::Get()) engine::Renderer::CaptureScreenshot(file);
  }
  std::string Instruction() const { return zone->drawInstructions->text; }

  DrawManager* dm = nullptr;
  DrawZoneUIController* zone = nullptr;
};

TEST(DrawingZoneScenario, ATapBesideTheZoneMovesItDownAndTheTabBringsItBack) {
  DrawingGame g(2);
  ASSERT_NE(g.zone, nullptr);
  ASSERT_TRUE(g.zone->IsZoneInPlace());
  const float up = g.ZoneY();
  EXPECT_GT(up, 0.f);
  EXPECT_FALSE(g.zone->returnTab->activeSelf());

  GameObject* backPanel = engine::GameObject::Find("BackTappingPanel");
  ASSERT_NE(backPanel, nullptr);
  const auto beside = DrawingGame::PointOn(backPanel);
  ASSERT_TRUE(beside.has_value()) << "nothing of the screen is left for a tap beside the zone";
  g.Tap(*beside);
  g.Seconds(0.4f);
  EXPECT_NEAR(g.ZoneY(), 0.f, 0.5f);  // down, its top edge still showing
  g.Shot("zone_down.png");
  EXPECT_FALSE(g.zone->IsZoneInPlace());
  ASSERT_TRUE(g.zone->returnTab->activeInHierarchy());

  // A finger on what shows of the zone draws nothing while it is down.
  const auto onTab = DrawingGame::PointOn(g.zone->returnTab.get());
  ASSERT_TRUE(onTab.has_value());
  g.input.Drag(*onTab, *onTab + Vector2(60.f, 0.f), 8);
  g.Seconds(0.3f);
  EXPECT_TRUE(g.dm->characterMaker->GetMonsterParts().empty());
  g.Seconds(0.4f);
  EXPECT_NEAR(g.ZoneY(), up, 0.5f);  // that finger was the tab's tap: the zone is back
  EXPECT_TRUE(g.zone->IsZoneInPlace());
  EXPECT_FALSE(g.zone->returnTab->activeSelf());
}

TEST(DrawingZoneScenario, LevelOneShowsTheFingerUntilTheFirstStrokeAndATapIsNoMonster) {
  DrawingGame g(1);
  ASSERT_NE(g.zone, nullptr);
  ASSERT_TRUE(g.zone->fingerAnimation->activeInHierarchy());
  // Beside the zone nothing moves on the first level.
  g.Tap(*DrawingGame::PointOn(engine::GameObject::Find("BackTappingPanel")));
  g.Seconds(0.4f);
  EXPECT_TRUE(g.zone->IsZoneInPlace());

  const auto area = g.dm->DrawAreaScreenRect();
  ASSERT_TRUE(area.has_value());
  g.Tap(area->center());
  EXPECT_FALSE(g.zone->fingerAnimation->activeSelf());  // the first stroke ends the tutorial
  EXPECT_TRUE(g.dm->characterMaker->GetMonsterParts().empty());

  const std::string instruction = g.Instruction();
  GameObject* next = engine::GameObject::Find("Rig");
  ASSERT_NE(next, nullptr);
  g.Tap(*DrawingGame::PointOn(next));
  EXPECT_EQ(g.dm->state().currentGamePhase, GamePhase::DRAW_CHARACTER);
  EXPECT_EQ(g.Instruction(), "Draw your monster first!");  // the hint's key in English
  g.Seconds(0.4f);
  g.Shot("nothing_drawn_hint.png");
  g.Seconds(g.zone->hintSeconds - 0.2f);
  EXPECT_EQ(g.Instruction(), instruction);
}

}  // namespace
