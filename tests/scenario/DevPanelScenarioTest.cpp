// The developer panel in the real game scene, driven by taps as a developer would: it exists in developer runs
// only, stays open across the reloads its switches cause, and each control changes what the game does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/autopilot/SceneProbe.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/combat/ZelvoJoystick.h"
#include "game/drawing/DrawManager.h"
#include "game/flow/DevManager.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/settings/PlayerSettings.h"
#include "game/shop/ColorButton.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/SwitchToggle.h"
#include "tests/scenario/AutoplayRun.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;

// Null stands both for an unset variable and for an empty one, so callers can use the result as a
// plain yes or no.
const char* ShotsDir() {
  const char* env = std::getenv("INKBRAWL_SHOTS");
  return env && *env ? env : nullptr;
}

// The tests find everything by hierarchy path and act through taps on the screen, so a renamed
// object in the panel breaks them by its path. The static helpers need no DevWorld: the last test
// calls Shown while an AutoplayRun is the running game.
struct DevWorld : HeadlessWorld {
  // Started as the program starts (services and database first), up to the game scene and past its fade in.
  // With `render` and $INKBRAWL_SHOTS set, rendered offscreen so that screenshots can be written there.
  explicit DevWorld(bool dev = true, bool render = false)
      : HeadlessWorld(Options{.dev = dev, .headless = !(render && ShotsDir())}) {
    // The same condition chose the headless option above; the two have to agree, or a renderer
    // would be installed in a headless world or be lacking in one that is not. It goes in before
    // StartGame, so the first scene already has it.
    if (render && ShotsDir()) {
      engine::RendererOptions o;
      o.offscreen = true;
      o.screenshotsDir = ShotsDir();
      engine::Renderer::Install(*rt, o);
    }
    StartGame(*rt);
    // Build index 1 is the game scene. The wait is capped at 600 frames, 10 s at this step.
    rt->RunUntil([&] { return rt->scenes().activeScene() && rt->scenes().activeScene()->buildIndex() == 1; }, 600,
                 1.f / 60.f);
    rt->Run(40);
  }
  static GameObject* Find(const std::string& path) { return GameObject::Find(path); }
  // A tap at the centre of the object at `path`, then frames for it (and a reload it causes) to play out.
  bool TapOn(const std::string& path) {
    // False means that the object is missing or has no rectangle on the screen. True says only
    // that the tap was sent, not that anything reacted to it, which is why the tests check the
    // effect separately.
    GameObject* go = Find(path);
    auto rect = go ? autopilot::ScreenRectOf(go) : std::nullopt;
    if (!rect) return false;
    input.Tap(rect->center());
    rt->Run(6);
    return true;
  }
  // `t` is the fraction of the width from the left edge, at half the height: with x = 100 and
  // width = 200, 0.75 taps at x = 250.
  bool TapAlong(const std::string& path, float t) {
    auto rect = autopilot::ScreenRectOf(Find(path));
    if (!rect) return false;
    input.Tap({rect->x + rect->width * t, rect->y + rect->height * 0.5f});
    rt->Run(6);
    return true;
  }
  // Tests compare this count before and after an action, so the loads made while starting up do
  // not matter.
  int loads() const { return rt->scenes().scenesLoaded(); }
  // Looked up anew at each call, so no test holds a DevManager pointer across a reload.
  static DevManager* Dev() { return GameObject::FindObjectOfType<DevManager>(); }
  // False for a missing object as well as for one hidden by itself or by a parent.
  static bool Shown(const std::string& path) {
    GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  // A missing object or Text gives a marker string, so a comparison fails with a readable message
  // instead of dereferencing null.
  static std::string TextAt(const std::string& path) {
    auto* t = Find(path);
    auto* text = t ? t->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<missing>";
  }
  static std::string LevelShown() { return TextAt("DevPanel/Panel/Card/Level"); }
};

TEST(DevPanel, ExistsInDeveloperRunsOnly) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "normal run");
    DevWorld w(dev);
    // The flag is itself the expected value: hidden when false, shown when true.
    EXPECT_EQ(w.Shown("DevPanel/DevButton"), dev);
    EXPECT_FALSE(w.Shown("DevPanel/Panel")) << "closed until its button is pressed";
  }
}

TEST(DevPanel, SwitchesReloadOnlyOnAChangeAndHoldAcrossReloads) {
  DevWorld w;
  ASSERT_TRUE(w.TapOn("DevPanel/DevButton"));
  ASSERT_TRUE(w.Shown("DevPanel/Panel"));
  // The shipped database rigs automatically.
  ASSERT_EQ(DrawManager::statics().currentDrawMode, DrawMode::FREE);
  // The switch being on corresponds to DrawMode::FREE, off to DrawMode::RIGGING.
  EXPECT_TRUE(w.Dev()->autoRIG->isOn);
  EXPECT_TRUE(w.Shown("DevPanel/Panel/Card/AutoRig/Box/Check"));

  int loads = w.loads();
  // Called directly because a tap would flip the switch; only a call can ask for the value it
  // already has.
  w.Dev()->SetRigMode(true);  // what it is already
  w.rt->Run(3);
  EXPECT_EQ(w.loads(), loads) << "no change, no reload";

  ASSERT_TRUE(w.TapOn("DevPanel/Panel/Card/AutoRig"));
  EXPECT_EQ(w.loads(), loads + 1);
  EXPECT_EQ(DrawManager::statics().currentDrawMode, DrawMode::RIGGING) << "the database's setting no longer wins";
  EXPECT_TRUE(w.Shown("DevPanel/Panel")) << "the open panel stays open across the reload";
  EXPECT_FALSE(w.Dev()->autoRIG->isOn);
  EXPECT_FALSE(w.Shown("DevPanel/Panel/Card/AutoRig/Box/Check"));
  // More frames after the reload, to catch anything that would put the database's mode back late.
  w.rt->Run(3);
  EXPECT_EQ(DrawManager::statics().currentDrawMode, DrawMode::RIGGING) << "and holds on";

  loads = w.loads();
  ASSERT_TRUE(w.TapOn("DevPanel/Panel/Card/KeepRigColor"));
  EXPECT_EQ(w.loads(), loads + 1);
  EXPECT_TRUE(DrawManager::statics().keepRigColor);
  EXPECT_TRUE(w.Dev()->keepRigColorToggle->isOn);

  ASSERT_TRUE(w.TapOn("DevPanel/Panel/Card/Close"));
  EXPECT_FALSE(w.Shown("DevPanel/Panel"));
  EXPECT_FALSE(DevManager::statics().showingPanel);
}

TEST(DevPanel, LevelSkippingGoesThroughTheLevelLoop) {
  DevWorld w;
  ASSERT_TRUE(w.TapOn("DevPanel/DevButton"));
  EXPECT_EQ(w.LevelShown(), "LEVEL 1");
  // `shown` counts from 1, `slot` and `real` from 0, and the level's name follows `shown`: one
  // Next from the start gives 2, 1, 1 and Level02.
  struct Step {
    const char* button;
    int shown, slot, real;
    const char* level;
  };
  // All steps run in one world, each starting where the last one ended, so inserting or moving a
  // row changes what the later ones must expect. The second Prev to Level01 finds nothing before
  // it: the level stays the same, yet the scene still reloads, as it does for Restart.
  for (const Step& s : {Step{"Next", 2, 1, 1, "Level02"}, Step{"Next", 3, 2, 2, "Level03"},
                        Step{"Prev", 2, 1, 1, "Level02"}, Step{"Prev", 1, 0, 0, "Level01"},
                        Step{"Prev", 1, 0, 0, "Level01"}, Step{"Restart", 1, 0, 0, "Level01"}}) {
    SCOPED_TRACE(std::string(s.button) + " to " + s.level);
    const int loads = w.loads();
    ASSERT_TRUE(w.TapOn(std::string("DevPanel/Panel/Card/") + s.button));
    EXPECT_EQ(w.loads(), loads + 1);
    // The defaults are the first level's values, so a key not yet written reads as level 1.
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1), s.shown);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::CurrentLevel, 0), s.slot);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::RealLevel, 0), s.real);
    ASSERT_NE(GameManager::get(), nullptr);
    ASSERT_NE(GameManager::get()->currentLevel(), nullptr);
    EXPECT_EQ(GameManager::get()->currentLevel()->gameObject()->name(), s.level);
    EXPECT_EQ(w.LevelShown(), "LEVEL " + std::to_string(s.shown));
  }
}

TEST(DevPanel, HoldTimeSliderSetsTheJoystickAndUnlockAllUnlocksTheShop) {
  DevWorld w;
  ASSERT_TRUE(w.TapOn("DevPanel/DevButton"));
  auto* joystick = GameObject::FindObjectOfType<ZelvoJoystick>();
  ASSERT_NE(joystick, nullptr);
  EXPECT_FLOAT_EQ(w.Dev()->GetJoystickHoldTime(), joystick->holdTime);
  ASSERT_TRUE(w.TapAlong("DevPanel/Panel/Card/HoldTime/Slider", 0.75f));
  // A tap at three quarters of the slider has to give about 0.75 s; anything from 0.70 to 0.80
  // passes.
  EXPECT_NEAR(joystick->holdTime, 0.75f, 0.05f);
  auto* value = DevWorld::Find("DevPanel/Panel/Card/HoldTime/Value")->GetComponent<engine::Text>();
  char expected[16];
  // Built from the joystick's actual value, not from 0.75, so the label is held to what was really
  // set: 0.746 would also read "0.75 s".
  std::snprintf(expected, sizeof expected, "%.2f s", joystick->holdTime);
  EXPECT_EQ(value->text, expected);

  // The default of 1 means locked, so an item without a key counts as locked. This makes sure that
  // the unlocking below is a real change.
  ASSERT_EQ(engine::Prefs::GetInt(PrefKeys::IsItemLocked("Color_Pink"), 1), 1);
  ASSERT_TRUE(w.TapOn("DevPanel/Panel/Card/UnlockAll"));
  for (const char* item : {"Color_Pink", "Color_Lime", "Color_Red", "Weapon_Bow"})
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::IsItemLocked(item), 1), 0) << item;
  for (ShopButton* b : GameObject::FindObjectsOfType<ShopButton>(true))
    if (b->gameObject()->activeInHierarchy()) EXPECT_FALSE(b->IsItemLocked()) << b->itemName << " after the reload";
}

// The panel's labels come from the localised texts: they follow the language setting.
TEST(DevPanel, LabelsFollowTheLanguage) {
  DevWorld w(true, /*render=*/true);
  ASSERT_TRUE(w.TapOn("DevPanel/DevButton"));
  // The English text is checked first, so the German one below proves a change made while the
  // panel stays open.
  EXPECT_EQ(w.TextAt("DevPanel/Panel/Card/AutoRig/Label"), "Automatic rigging");
  PlayerSettings::SetLanguage("de");
  w.rt->Run(3);
  EXPECT_EQ(w.TextAt("DevPanel/Panel/Card/Title"), "ENTWICKLER");
  EXPECT_EQ(w.TextAt("DevPanel/Panel/Card/AutoRig/Label"), "Automatisches Riggen");
  EXPECT_EQ(w.TextAt("DevPanel/Panel/Card/UnlockAll/Label"), "ALLES FREISCHALTEN");
  EXPECT_EQ(w.LevelShown(), "LEVEL 1");
  if (ShotsDir() && engine::Renderer::Get()) {
    w.rt->Run(20);
    engine::Renderer::CaptureScreenshot("dev_panel_de.png");
    w.rt->Run(1);
  }
}

// Automatic rigging switched off on the panel, through taps in the middle of the autopilot's level: the level
// reloads and the autopilot meets the manual rigging screen, which automatic rigging never shows.
TEST(DevPanel, SwitchingAutomaticRiggingOffBringsTheRiggingScreen) {
  // The developer flag is needed here, since the panel is absent from a normal run.
  AutoplayRun run(2, 1, {}, 1, false, 0, /*dev=*/true);
  // A second input source beside the run's own, so the test can tap the panel in the autopilot's
  // game.
  engine::ScriptedInput taps;
  run.rt->input().AddSource(&taps);
  auto tapOn = [&](const std::string& path) {
    auto rect = autopilot::ScreenRectOf(GameObject::Find(path));
    // A failed ASSERT leaves only this lambda, so the test itself carries on with the next step.
    ASSERT_TRUE(rect) << path;
    taps.Tap(rect->center());
    run.rt->Run(8, AutoplayRun::kDt);
  };
  // Stops as soon as the drawing panel shows, or after 1800 frames, so the switch is flipped in
  // the middle of a level.
  run.PlayUntil([] { return DevWorld::Shown("DrawingScreen/Canvas/Zone/DrawPanel"); }, 60 * 30);
  tapOn("DevPanel/DevButton");
  tapOn("DevPanel/Panel/Card/AutoRig");
  run.rt->Run(40, AutoplayRun::kDt);
  tapOn("DevPanel/Panel/Card/Close");
  ASSERT_EQ(DrawManager::statics().currentDrawMode, DrawMode::RIGGING);
  // Up to 21600 frames, enough for the autopilot to go on from the reloaded level and record the
  // screens it meets.
  run.Play(60 * 60 * 6);
  // `taps` is declared after `run` and so destroyed before it; the run's input must not keep a
  // pointer to it.
  run.rt->input().RemoveSource(&taps);
  bool rigged = false;
  // One sighting in any level is enough.
  for (const auto& level : run.pilot->levels())
    for (const auto& screen : level.screens) rigged = rigged || screen == "rigging";
  EXPECT_TRUE(rigged) << "no level showed the manual rigging screen";
}

}  // namespace
