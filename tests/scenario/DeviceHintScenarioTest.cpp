// The HUD's hints follow the device in use: tap-to-start and the pause button name the key after a key
// press, the pad's button after the stick moves, and the touch wording comes back with the next finger.
// With $INKBRAWL_SHOTS set the scene is rendered offscreen and device_hint_keys.png is written there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/services/ServicesManager.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/UIManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;
using engine::KeyCode;

const char* ShotsDir() {
  const char* env = std::getenv("INKBRAWL_SHOTS");
  return env && *env ? env : nullptr;
}

struct HintWorld : HeadlessWorld {
  HintWorld() : HeadlessWorld(HeadlessWorld::Options{.headless = ShotsDir() == nullptr}) {
    if (ShotsDir()) {
      engine::RendererOptions render;
      render.offscreen = true;
      render.screenshotsDir = ShotsDir();
      engine::Renderer::Install(*rt, render);
    }
    engine::Prefs::SetInt(PrefKeys::CurrentFakeLevel, 1);
    engine::Resources::RegisterContentScenes();
    ServicesManager::Initialize();  // the game database: the hints are text keys
    rt->scenes().LoadSceneImmediate(1);
    rt->Run(2);
    hud = UIManager::get();
  }
  std::string Label(const engine::Ref<GameObject>& root, const char* path) const {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<missing>";
  }
  std::string TapHint() const { return Label(hud->tapToStartPanel, "Pill/Text"); }
  std::string PauseHint() const { return Label(hud->pauseButton, "KeyHint"); }
  UIManager* hud = nullptr;
};

TEST(DeviceHint, TapToStartAndPauseNameTheControlsOfTheDeviceInUse) {
  HintWorld w;
  ASSERT_NE(w.hud, nullptr);
  w.hud->OnSendCharacter();
  w.rt->Run(3);
  ASSERT_TRUE(w.hud->tapToStartPanel->activeInHierarchy());
  EXPECT_EQ(w.TapHint(), "TAP TO START");
  EXPECT_EQ(w.PauseHint(), "") << "fingers see the pause icon alone";

  w.input.Key(KeyCode::RightArrow);  // steers, starts nothing
  w.rt->Run(3);
  EXPECT_EQ(w.TapHint(), "PRESS SPACE");
  EXPECT_EQ(w.PauseHint(), "ESC");
  if (ShotsDir() && engine::Renderer::Get()) {
    w.rt->Run(20);  // past the panel's fade in
    engine::Renderer::CaptureScreenshot("device_hint_keys.png");
    w.rt->Run(1);
  }

  w.input.Stick({0, 1}).Wait(2).Stick({0, 0});
  w.rt->Run(3);
  EXPECT_EQ(w.TapHint(), "PRESS A");
  EXPECT_EQ(w.PauseHint(), "START");

  w.input.Tap({270, 300});  // the tap also starts the level: the hint under the pause button stays in view
  w.rt->Run(3);
  EXPECT_EQ(w.PauseHint(), "");
}

}  // namespace
