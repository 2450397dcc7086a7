// The drawing screen rendered offscreen: a stick figure and a sword drawn through touches, rigged and sent.
// Writes drawing.png and monster.png to $INKBRAWL_SHOTS when set (else a temporary folder). Skips without GL.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "tests/game/drawing/DrawingTestWorld.h"

namespace {

// Pixels of the drawing panel's region close to the ink colour.
int InkPixels(const engine::PixelImage& img) {
  int n = 0;
  for (int y = img.height / 5; y < img.height * 3 / 4; ++y)
    for (int x = img.width / 10; x < img.width * 8 / 10; ++x) {
      engine::Color c = img.At(x, y);
      if (c.r < 0.4f && c.g < 0.4f && c.b < 0.45f) ++n;
    }
  return n;
}

TEST(DrawingScreenLook, StrokesThenTheTubeMonsterHoldingItsWeapon) {
  TempDir temp;
  const char* env = std::getenv("INKBRAWL_SHOTS");
  DrawingTestWorld::Options o;
  o.mode = DrawMode::FREE;
  o.levelLoop = true;
  o.drawWeapon = true;
  o.shownLevel = 6;
  o.offscreenShots = env && *env ? env : temp.path;
  DrawingTestWorld w(o);
  if (!w.renderer) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";

  w.Step(2);
  const int emptyInk = InkPixels(w.renderer->ReadPixels());
  w.Line({0.f, 1.55f}, {0.f, 1.0f});
  w.Line({-0.1f, 0.95f}, {-0.15f, 0.45f});
  w.Line({0.1f, 0.95f}, {0.15f, 0.45f});
  w.Line({0.1f, 1.4f}, {0.45f, 1.3f});
  w.Line({-0.1f, 1.4f}, {-0.45f, 1.3f});
  w.Stroke({{-0.08f, 1.72f}, {0.f, 1.8f}, {0.08f, 1.72f}, {0.f, 1.64f}, {-0.08f, 1.72f}});  // a head
  w.Step(2);
  EXPECT_TRUE(engine::Renderer::CaptureScreenshot("drawing.png"));
  EXPECT_GT(InkPixels(w.renderer->ReadPixels()), emptyInk + 2000);

  w.Find("Canvas/Zone/BodyControls/Rig")->GetComponent<engine::Button>()->Press();
  w.Step(30);
  ASSERT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_WEAPON);
  w.Line({-0.1f, 1.45f}, {0.15f, 1.75f});  // a sword blade
  w.Find("Canvas/Zone/PremadeWeaponsPanel/Content/Mace")->GetComponent<engine::Button>()->Press();
  w.Step(3);
  EXPECT_TRUE(engine::Renderer::CaptureScreenshot("weapon.png"));
  w.Find("Canvas/Zone/PlayButton")->GetComponent<engine::Button>()->Press();
  w.Step(10);
  EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::PLAYING);
  // The HUD puts the drawing canvas away when the monster is sent; here the test does.
  w.Find("Canvas")->SetActive(false);
  w.Step(2);
  EXPECT_TRUE(engine::Renderer::CaptureScreenshot("monster.png"));
  EXPECT_GT(InkPixels(w.renderer->ReadPixels()), 1000);
}

}  // namespace
