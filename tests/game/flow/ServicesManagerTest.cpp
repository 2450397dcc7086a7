/*
 * Drives startup from a loading scene at index 0 to a game scene at index 1, then checks the
 * loader panel's hide guard, the bar's fill and the frame rate. StartupWorld registers two small
 * scenes, and its Start creates the services object before scene 0 loads. While scene 0 is active,
 * StepRecording samples the bar after each step; BarWatcher writes the last value as the bar is
 * destroyed. Some tests pin asyncProgressOverride to hold a load at a chosen point, and captured
 * log lines show which path the loader took.
 */
#include "game/services/ServicesManager.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "game/ads/MaxAdsManager.h"
#include "engine/core/Time.h"
#include "game/flow/FrameRate.h"
#include "game/flow/LoaderHelper.h"
#include "game/flow/LoadingManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/GameSettings.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

// Remembers the bar's last progress when the loading scene goes.
class BarWatcher : public engine::Behaviour {
 public:
  // Must be set before the object goes: OnDestroy writes through it without a null check once it
  // finds a bar.
  float* out = nullptr;
  // Looks for the bar on its own object, so the watcher has to be added to the same object as the
  // LoadingManager.
  void OnDestroy() override {
    if (auto* bar = GetComponent<LoadingManager>()) *out = bar->progress();
  }
};

// Two small scenes: 0 with a progress bar (unless `withBar` is false), 1 empty but for a marker.
struct StartupWorld : FlowTestWorld {
  // Filled in when scene 0 is built and still null when withBar is false. It points into that
  // scene, so it is read only while scene 0 is active.
  LoadingManager* bar = nullptr;
  std::vector<float> shown;  // progress values the bar received
  // Progress is clamped to 0..1, so -1 means that no bar has reported yet.
  float lastShown = -1.f;    // the bar's value when the loading scene went

  explicit StartupWorld(bool withBar = true) {
    // The builder captures this and writes to bar and lastShown, so the world must stay in place
    // while its scenes can load.
    rt->scenes().RegisterScene(0, "Loading", [this, withBar](engine::Scene&, std::string&) {
      if (!withBar) return true;
      bar = engine::GameObject::Create("Bar")->AddComponent<LoadingManager>();
      bar->gameObject()->AddComponent<BarWatcher>()->out = &lastShown;
      return true;
    });
    rt->scenes().RegisterScene(1, "Game", [](engine::Scene&, std::string&) {
      engine::GameObject::Create("GameMarker");
      return true;
    });
  }
  // The services object comes first so that it already exists when scene 0 becomes active.
  void Start() {
    ServicesManager::Initialize();
    rt->scenes().LoadSceneImmediate(0);
  }
  // The step that switches to scene 1 adds no sample, so shown ends with the last value before the
  // switch and lastShown holds the final one.
  void StepRecording(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) {
      rt->Step(dt);
      if (activeIndex() == 0 && bar) shown.push_back(bar->progress());
    }
  }
};

TEST(ServicesManager, InitializeCreatesOneKeptInstanceWithTheSettings) {
  StartupWorld w;
  ServicesManager::Initialize();
  ServicesManager* sm = ServicesManager::get();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(sm->gameObject()->name(), "ServicesManager");
  // Being in this scene is what lets the instance outlive the two scene loads at the end of the
  // test.
  EXPECT_EQ(sm->gameObject()->scene(), w.rt->scenes().dontDestroyScene());
  EXPECT_FLOAT_EQ(sm->maxEmergencyTime, 3.f);
  // The shipped asset's values.
  EXPECT_TRUE(ServicesManager::GameSettings().overrideWithFirebase);
  EXPECT_FALSE(ServicesManager::GameSettings().sendAnalyticsEvents);
  EXPECT_TRUE(ServicesManager::GameSettings().disablePellwickSDK);
  // The ads manager is the template's child, taken when the instance wakes.
  ASSERT_NE(sm->adsManager.get(), nullptr);
  EXPECT_EQ(sm->adsManager->transform()->parent(), sm->transform());

  // An existing instance is adopted unchanged.
  ServicesManager::Initialize();
  EXPECT_EQ(ServicesManager::get(), sm);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<ServicesManager>(true).size(), 1u);

  w.rt->scenes().LoadSceneImmediate(1);
  w.rt->scenes().LoadSceneImmediate(1);
  EXPECT_EQ(ServicesManager::get(), sm);
}

TEST(ServicesManager, MissingSettingsAssetFallsBackToDefaultsWithAnError) {
  TempDir emptyContent;
  FlowTestWorld w(false, emptyContent.path);
  engine::LogCapture log;
  ServicesManager::Initialize();  // no template either
  EXPECT_EQ(ServicesManager::get(), nullptr);
  EXPECT_TRUE(log.ContainsPrefix("ServicesManager: cannot load the template"));
  // These defaults equal the shipped values checked above, so the log line is what proves that the
  // fallback was used.
  CustomSettings::GameSettings& s = ServicesManager::GameSettings();
  EXPECT_TRUE(s.overrideWithFirebase);
  EXPECT_FALSE(s.sendAnalyticsEvents);
  EXPECT_TRUE(log.ContainsPrefix("ServicesManager: no settings asset"));
  // Same address: a second call returns the same settings object instead of building another.
  EXPECT_EQ(&ServicesManager::GameSettings(), &s);
}

TEST(ServicesManager, StartedOutsideTheLoadingSceneLoadsNothing) {
  StartupWorld w;
  engine::LogCapture log;
  ServicesManager::Initialize();
  w.rt->scenes().LoadSceneImmediate(1);
  w.rt->Run(10, 0.1f);
  EXPECT_FALSE(log.Contains("Starting the Async Loading"));
  EXPECT_EQ(ServicesManager::get()->loadingOp, nullptr);
  // The one load is the direct one above; the manager added none in 1 s.
  EXPECT_EQ(w.rt->scenes().scenesLoaded(), 1);
}

TEST(ServicesManager, FastLoadIsReleasedAtNinetyPercentWithTheBarFull) {
  StartupWorld w;
  engine::LogCapture log;
  w.Start();
  w.StepRecording(10);
  EXPECT_EQ(w.activeIndex(), 1);
  EXPECT_TRUE(log.Contains("Starting the Async Loading"));
  EXPECT_TRUE(log.Contains("Loading...0"));
  EXPECT_TRUE(log.Contains("Loading...0.3"));
  EXPECT_TRUE(log.Contains("Loading...0.6"));
  EXPECT_FALSE(log.Contains("Emergency Loading"));
  ASSERT_FALSE(w.shown.empty());
  // The bar is filled in the same step that changes the scene, so the samples stop below 0.9 and
  // only BarWatcher sees the 1.
  EXPECT_LT(w.shown.back(), 0.9f);
  EXPECT_FLOAT_EQ(w.lastShown, 1.f);  // full just before the game scene replaces the loading one
  EXPECT_TRUE(ServicesManager::get()->loadingOp->isDone());
  EXPECT_EQ(w.rt->scenes().scenesLoaded(), 2);
}

TEST(ServicesManager, StuckBelowTenPercentLoadsDirectlyAfterThreeSeconds) {
  StartupWorld w(false);  // and no progress bar: only the display is skipped
  // Held at 0.05, under the ten percent limit, so the load counts as stuck.
  w.rt->scenes().asyncProgressOverride = [](int) { return 0.05f; };
  engine::LogCapture log;
  w.Start();
  w.rt->Run(28, 0.1f);  // 2.8 s of game time
  EXPECT_EQ(w.activeIndex(), 0);
  EXPECT_FALSE(log.Contains("Emergency Loading"));
  // 32 steps make 3.2 s, past the 3 s of maxEmergencyTime.
  w.rt->Run(4, 0.1f);
  EXPECT_EQ(log.Count("Emergency Loading"), 1);
  EXPECT_EQ(w.activeIndex(), 1);
  EXPECT_NE(engine::GameObject::Find("GameMarker"), nullptr);
  w.rt->Run(20, 0.1f);
  // Scene 0 plus one load of scene 1: the stalled async load must not bring the game scene in a
  // second time.
  EXPECT_EQ(w.rt->scenes().scenesLoaded(), 2);  // loaded once
}

TEST(ServicesManager, StuckAtHalfKeepsWaiting) {
  StartupWorld w;
  w.rt->scenes().asyncProgressOverride = [](int) { return 0.5f; };
  engine::LogCapture log;
  w.Start();
  w.StepRecording(100);  // 10 s
  EXPECT_EQ(w.activeIndex(), 0);
  EXPECT_FALSE(log.Contains("Emergency Loading"));
  EXPECT_FLOAT_EQ(w.shown.back(), 0.5f);
  // The clock runs far past 3 s, so time alone does not trigger the direct load; progress must
  // also be below ten percent.
  EXPECT_GE(ServicesManager::get()->currentTime, 9.9f);
  w.rt->scenes().asyncProgressOverride = nullptr;  // the load gets going again
  w.StepRecording(5);
  EXPECT_EQ(w.activeIndex(), 1);
}

TEST(LoaderHelper, GuardHidesThePanelAndAnOldGuardSparesANewShowing) {
  FlowTestWorld w;
  w.LoadGameScene();
  LoaderHelper* loader = LoaderHelper::get();
  ASSERT_NE(loader, nullptr);
  engine::GameObject* panel = loader->panel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());

  loader->ShowLoader();
  EXPECT_TRUE(panel->activeSelf());
  // The default guard falls between 3.9 s and 4.1 s after the showing.
  w.RunSeconds(3.9f);
  EXPECT_TRUE(panel->activeSelf());
  w.RunSeconds(0.2f);
  EXPECT_FALSE(panel->activeSelf());  // nobody hid it: the guard did

  loader->ShowLoader();
  w.RunSeconds(1.f);
  loader->HideLoader();
  EXPECT_FALSE(panel->activeSelf());
  w.RunSeconds(2.f);
  loader->ShowTimedLoader(2.f);  // a new showing at 3 s; the first guard would have fired at 4 s
  // Now at 4.5 s: past the first guard's time, but before the new one's at 5 s.
  w.RunSeconds(1.5f);
  EXPECT_TRUE(panel->activeSelf());
  w.RunSeconds(0.6f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST(LoadingManager, FillWidthFollowsTheProgressClamped) {
  FlowTestWorld w;
  engine::Resources::RegisterContentScenes();
  w.rt->scenes().LoadSceneImmediate(0);  // the shipped loading scene, without the services object
  auto* bar = engine::GameObject::FindObjectOfType<LoadingManager>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->fillingBar && bar->fillingBar->rectTransform());
  engine::RectTransform* fill = bar->fillingBar->rectTransform();
  EXPECT_FLOAT_EQ(bar->barSize, 400.f);
  // Taken before the first SetProgress, so a change of height by any case would show.
  const float height = fill->rect().height;
  struct Case {
    float prog, shown, width;
  };
  // Width is the clamped progress times barSize: 1.7 becomes 1 and gives 400, and -0.2 becomes 0
  // and gives 0.
  for (Case c : {Case{0.5f, 0.5f, 200.f}, Case{1.7f, 1.f, 400.f}, Case{-0.2f, 0.f, 0.f}, Case{0.25f, 0.25f, 100.f}}) {
    bar->SetProgress(c.prog);
    EXPECT_FLOAT_EQ(bar->progress(), c.shown);
    EXPECT_FLOAT_EQ(fill->rect().width, c.width);
    EXPECT_FLOAT_EQ(fill->rect().height, height);
  }
}

TEST(FrameRate, StartSetsSixtyFramesPerSecond) {
  FlowTestWorld w;
  engine::GameObject::Create("FrameRate")->AddComponent<FrameRate>();
  // Adding the component does not set the rate yet; the first step does.
  EXPECT_NE(engine::Time::targetFrameRate(), 60);
  w.rt->Step(0.02f);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

}  // namespace
