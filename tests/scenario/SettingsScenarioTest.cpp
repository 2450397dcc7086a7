// The settings screen through the player's taps: every choice is applied the moment it is made and is
// still in force after the game is closed and started again on the same data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/autopilot/SceneProbe.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameManager.h"
#include "game/settings/LeftHandedMirror.h"
#include "game/settings/PlayerSettings.h"
#include "game/settings/SettingsScreen.h"
#include "game/studio/DbManager.h"
#include "game/studio/PrefKeys.h"
#include "game/studio/UserSettings.h"
#include "tests/support/TempDir.h"

namespace {

using engine::GameObject;

// Gives null both when the variable is unset and when it is set but empty, so callers only test
// the pointer. The same test picks headless mode, installs the renderer and takes the pictures at
// the end, which keeps the three in step.
const char* ShotsDir() {
  const char* env = std::getenv("INKBRAWL_SHOTS");
  return env && *env ? env : nullptr;
}

// One start of the game on a data folder that outlives it, up to the drawing screen. With $INKBRAWL_SHOTS set
// it renders offscreen, so that the test can leave pictures of the screen there.
struct GameStart {
  // The tap source and the renderer are in place before StartGame runs. A constructor cannot use
  // gtest's ASSERT macros, so the outcome goes into `reached`, and each test block asserts it
  // before touching the game.
  explicit GameStart(const std::string& dataDir) {
    engine::RuntimeOptions o;
    o.headless = ShotsDir() == nullptr;
    o.seed = 1;
    o.dataDir = dataDir;
    o.contentDir = INKBRAWL_SOURCE_DIR "/content";
    rt = std::make_unique<engine::Runtime>(o);
    rt->input().AddSource(&input);
    if (ShotsDir()) {
      engine::RendererOptions render;
      render.offscreen = true;
      render.screenshotsDir = ShotsDir();
      engine::Renderer::Install(*rt, render);
    }
    StartGame(*rt);
    reached = rt->RunUntil([] { return GameManager::get() && SettingsScreen::get(); }, 600);
    rt->Run(60);  // past the loading screen's fade
  }
  // Members are destroyed in reverse order, so `input` would go before `rt`. Detaching the source
  // and then resetting the runtime by hand means the runtime never holds a pointer to a dead
  // source.
  ~GameStart() {
    rt->input().RemoveSource(&input);
    rt.reset();
  }

  GameObject* Find(const std::string& path) const { return autopilot::FindByPaths({path}); }
  // A finger's tap on the control, as the player makes it; false when nothing of it takes a tap.
  bool Tap(const std::string& path) {
    GameObject* go = Find(path);
    std::optional<engine::Vector2> at = go ? autopilot::TapPointOf(go) : std::nullopt;
    if (!at) return false;
    input.Tap(*at);
    // The tap is only queued until frames run; these four let it take effect, so a caller can
    // check the result right after Tap returns.
    rt->Run(4);
    return true;
  }
  std::string TextOf(const std::string& path) const {
    GameObject* go = Find(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    // The placeholder turns an absent object or text component into a readable mismatch instead of
    // a null dereference.
    return t ? t->text : "<missing>";
  }
  bool GearMirrored() const {
    GameObject* gear = Find("SettingsScreen/Gear");
    auto* m = gear ? gear->GetComponent<LeftHandedMirror>() : nullptr;
    // This local hides the member `rt`. The cast gives null for a plain transform, and the anchor
    // is checked as well as the flag, so a mirror that is marked but has not moved the gear fails.
    auto* rt = gear ? dynamic_cast<engine::RectTransform*>(gear->transform()) : nullptr;
    return m && rt && m->mirrored() && rt->anchorMin().x == 1.f;
  }

  std::unique_ptr<engine::Runtime> rt;
  engine::ScriptedInput input;
  bool reached = false;
};

constexpr const char* kRows = "SettingsScreen/Panel/Card/Rows/";

TEST(SettingsScreen, ChoicesApplyAtOnceAndSurviveARestart) {
  // Declared outside both blocks so that the folder outlives the first game, which is closed at
  // its block's brace before the second one starts.
  TempDir data;
  {
    GameStart game(data.path);
    ASSERT_TRUE(game.reached);
    // The starting values on an empty folder: each differs from what is checked after the taps, so
    // those checks cannot pass by default.
    EXPECT_TRUE(engine::Haptics::enabled());
    EXPECT_EQ(engine::CanvasSystem::Get().textScale(), 1.f);
    EXPECT_FALSE(game.GearMirrored());

    ASSERT_TRUE(game.Tap("SettingsScreen/Gear"));
    ASSERT_TRUE(SettingsScreen::get()->isOpen());
    EXPECT_EQ(game.TextOf("SettingsScreen/Panel/Card/Title"), "SETTINGS");
    EXPECT_EQ(game.TextOf(std::string(kRows) + "Sound/State/Text"), "ON");

    ASSERT_TRUE(game.Tap(std::string(kRows) + "Sound"));
    // The fallback is 1, so reading 0 proves the choice was written: a missing key would read as
    // on.
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::SoundOn, 1), 0);
    EXPECT_EQ(game.TextOf(std::string(kRows) + "Sound/State/Text"), "OFF");
    EXPECT_FALSE(engine::Audio::soundOn()) << "the effects fall silent at once";
    EXPECT_TRUE(engine::Audio::musicOn());
    ASSERT_TRUE(game.Tap(std::string(kRows) + "Vibration"));
    EXPECT_FALSE(engine::Haptics::enabled());
    ASSERT_TRUE(game.Tap(std::string(kRows) + "LeftHanded"));
    EXPECT_TRUE(game.GearMirrored());
    ASSERT_TRUE(game.Tap(std::string(kRows) + "LargeText"));
    EXPECT_EQ(engine::CanvasSystem::Get().textScale(), PlayerSettings::kLargeTextScale);
    ASSERT_TRUE(game.Tap(std::string(kRows) + "Language/Next"));
    EXPECT_EQ(PlayerSettings::language(), "es");
    EXPECT_EQ(game.TextOf(std::string(kRows) + "Language/Name"), "Español");
    EXPECT_EQ(game.TextOf("SettingsScreen/Panel/Card/Title"), "AJUSTES") << "labels change at once";
    // Music was never tapped, so its row still reads on, now in Spanish.
    EXPECT_EQ(game.TextOf(std::string(kRows) + "Music/State/Text"), "SÍ");

    ASSERT_TRUE(game.Tap("SettingsScreen/Panel/Card/Done"));
    EXPECT_FALSE(SettingsScreen::get()->isOpen());
  }
  {
    GameStart game(data.path);
    ASSERT_TRUE(game.reached);
    // Nothing has been tapped in this second game yet, so these values can only come from the
    // stored data.
    EXPECT_FALSE(PlayerSettings::Get(PlayerSetting::Sound));
    EXPECT_TRUE(PlayerSettings::Get(PlayerSetting::Music));
    EXPECT_FALSE(engine::Audio::soundOn()) << "sound off again from the stored setting";
    EXPECT_FALSE(engine::Haptics::enabled()) << "vibration off again from the stored setting";
    EXPECT_FALSE(ZelvoGames::DbManager::get()->userSettings()->allowVibration());
    EXPECT_EQ(engine::CanvasSystem::Get().textScale(), PlayerSettings::kLargeTextScale);
    EXPECT_TRUE(game.GearMirrored());
    EXPECT_EQ(PlayerSettings::language(), "es");

    ASSERT_TRUE(game.Tap("SettingsScreen/Gear"));
    EXPECT_EQ(game.TextOf("SettingsScreen/Panel/Card/Title"), "AJUSTES");
    EXPECT_EQ(game.TextOf(std::string(kRows) + "Sound/State/Text"), "NO");
    // Back through the list's start: Spanish, English, then the last language.
    ASSERT_TRUE(game.Tap(std::string(kRows) + "Language/Previous"));
    ASSERT_TRUE(game.Tap(std::string(kRows) + "Language/Previous"));
    // Needs Spanish to stay second in the list; the expected code is read from the list's end, so
    // adding a language there does not break the check.
    EXPECT_EQ(PlayerSettings::language(), PlayerSettings::Languages().back());
    // Mirroring was restored as on, so this one tap turns it off.
    ASSERT_TRUE(game.Tap(std::string(kRows) + "LeftHanded"));
    EXPECT_FALSE(game.GearMirrored()) << "turning it off puts the gear back";
    // Large text is still on and the panel still open here. The languages are set directly,
    // without taps, giving for example settings_large_de.png.
    if (ShotsDir() && engine::Renderer::Get()) {
      for (const char* code : {"de", "ru", "ja"}) {
        PlayerSettings::SetLanguage(code);
        game.rt->Run(2);
        engine::Renderer::CaptureScreenshot(std::string("settings_large_") + code + ".png");
        game.rt->Run(1);
      }
    }
  }
}

}  // namespace
