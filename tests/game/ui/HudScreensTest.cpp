// The HUD drawn offscreen at each step of a level: the title, tap to start, the win screen with its two coin
// buttons, the lose screen. Checks a few pixels a player would see; with INKBRAWL_HUD_SHOTS=<folder> the
// frames are kept there as PNGs. Skips where the machine cannot make a GL 3.3 context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/HudTestWorld.h"
#include "tests/support/TempDir.h"

namespace {

class HudScreens : public ::testing::Test {
 protected:
  TempDir shots;
  std::unique_ptr<HeadlessWorld> world;
  engine::Runtime* rt = nullptr;
  engine::Renderer* renderer = nullptr;

  void SetUp() override {
    world = std::make_unique<HeadlessWorld>(HeadlessWorld::Options{.headless = false});
    rt = world->rt.get();
    engine::RendererOptions ro;
    ro.offscreen = true;
    ro.width = 540;
    ro.height = 960;
    const char* keep = std::getenv("INKBRAWL_HUD_SHOTS");
    ro.screenshotsDir = keep ? keep : shots.path;
    renderer = engine::Renderer::Install(*rt, ro);
    if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    engine::Resources::RegisterContentScenes();
    rt->scenes().LoadSceneImmediate(1);
  }
  void TearDown() override { world.reset(); }

  void Seconds(float s) { rt->Run(static_cast<int>(s * 60.f + 0.5f), 1.f / 60.f); }
  engine::PixelImage Shot(const std::string& name) {
    engine::Renderer::CaptureScreenshot(name + ".png");
    return renderer->ReadPixels();
  }
  // The screen pixel at a HUD element's centre (plus an offset in screen pixels, y up).
  static engine::Color At(const engine::PixelImage& img, engine::GameObject* go, engine::Vector3 offset = {}) {
    const engine::Vector3 p = go->transform()->position() + offset;
    return img.At(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
  }
  static bool Near(engine::Color a, engine::Color b, float eps = 0.08f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps;
  }
};

TEST_F(HudScreens, EachStepOfALevelShowsItsScreen) {
  Seconds(1.f);
  UIManager* hud = UIManager::get();
  ASSERT_NE(hud, nullptr);
  auto title = Shot("hud_1_title");
  // The loading screen has gone; the counter's coin is gold.
  EXPECT_FALSE(hud->loadingScreen->gameObject()->activeSelf());
  engine::GameObject* coin = hud->transform()->Find("CoinCounter/Icon")->gameObject();
  const engine::Color gold = At(title, coin);
  EXPECT_TRUE(gold.r > 0.6f && gold.r > gold.g && gold.g > gold.b + 0.3f) << "coin icon";

  hud->OnSendCharacter();
  Seconds(0.5f);
  Shot("hud_2_tap_to_start");
  hud->OnTapToStart();
  Seconds(0.5f);
  Shot("hud_3_playing");

  GameManager::get()->EndGame(true);
  Seconds(2.f);
  auto win = Shot("hud_4_win");
  EXPECT_TRUE(hud->winResultsPanel->activeInHierarchy());
  engine::GameObject* body = hud->rewardMultiplierButton->transform()->Find("Body")->gameObject();
  EXPECT_TRUE(Near(At(win, body), engine::Color::FromBytes(0x3B, 0xCE, 0xAC))) << "multiplier button";
  Seconds(3.f);
  Shot("hud_5_win_both_buttons");
}

TEST_F(HudScreens, BossBannerAndDamageFlash) {
  Seconds(1.f);
  UIManager* hud = UIManager::get();
  auto before = Shot("hud_7_before_flash");
  hud->ShowBossLevel();
  hud->ShowDamagePanel();
  Seconds(0.4f);
  auto flash = Shot("hud_7_boss_and_damage");
  EXPECT_TRUE(hud->bossLevelPanel->activeInHierarchy());
  // The flash tints the whole screen red without hiding it.
  const engine::Color a = before.At(270, 600), b = flash.At(270, 600);
  EXPECT_GT(b.r, a.r - 0.02f);
  EXPECT_LT(b.g, a.g - 0.1f);
  hud->HideDamagePanel();
  Seconds(0.4f);
  auto after = Shot("hud_7_after_flash");
  EXPECT_NEAR(after.At(270, 600).g, a.g, 0.03f);
}

TEST_F(HudScreens, LoseScreen) {
  Seconds(1.f);
  GameManager::get()->EndGame(false);
  Seconds(1.f);
  auto lose = Shot("hud_6_lose");
  UIManager* hud = UIManager::get();
  engine::GameObject* retry = hud->loseResultsPanel->transform()->Find("Card/RetryButton")->gameObject();
  EXPECT_TRUE(Near(At(lose, retry, {125, 0, 0}), engine::Color::FromBytes(0xFF, 0xD2, 0x3F))) << "retry button";
}

}  // namespace
