// The HUD of the real game scene: tap to start, results after a level's end, pause, the drawing-zone moves,
// the coin claim and the finger tutorial.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/fx/ShowUpAnimation.h"
#include "game/rewards/CurrencyManager.h"
#include "game/common/ICoinsButton.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"
#include "game/studio/PrefKeys.h"
#include "engine/ui/CanvasGroup.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/ZelvoJoystick.h"
#include "game/ui/FloatingJoystickView.h"
#include "game/ui/HideWhenMonsterSent.h"
#include "game/ui/PauseOverlay.h"
#include "game/ui/HudResults.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/HudTestWorld.h"

namespace {

using engine::GameObject;
using engine::Prefs;

// Loads the game scene headless with chosen preferences, drives the HUD through its methods, its
// buttons or simulated keys, and then steps frames or seconds before looking at the result. What
// is checked is what a player would notice: which objects are active in the hierarchy, the time
// scale, the saved coins and the saved level. Preferences have to be written before the scene
// loads, and pointers taken from a scene serve only until the next load. Delays are probed just
// before and just after they run out, so the sums of the stepped seconds matter.
bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }
bool Shown(const engine::Ref<GameObject>& go) { return Shown(go.get()); }
template <class T>
bool Shown(const engine::Ref<T>& c) {
  // An empty reference counts as not shown. It therefore fails an expectation that something is
  // visible but passes one that it is hidden.
  return c && Shown(c->gameObject());
}

// The level and key count are stored before the load so that the scene starts with them, and two
// frames run before the managers are fetched. hud and gm are plain pointers into that first scene;
// a test that reloads or advances the level must ask UIManager::get() or GameManager::get() again.
struct HudScene : HudTestWorld {
  UIManager* hud = nullptr;
  GameManager* gm = nullptr;
  explicit HudScene(int shownLevel = 1, int keys = 0) {
    Prefs::SetInt(PrefKeys::CurrentFakeLevel, shownLevel);
    Prefs::SetInt(PrefKeys::CurrentKeys, keys);
    LoadGameScene();
    rt->Run(2);
    hud = UIManager::get();
    gm = GameManager::get();
  }
};

TEST(UIManager, TapToStartFiresTheGameStartAndTheLevelStartOnce) {
  HudScene w;
  ASSERT_NE(w.hud, nullptr);
  ASSERT_NE(w.gm, nullptr);
  int starts = 0;
  auto token = w.gm->OnGameStart.Subscribe([&] { ++starts; });
  // Drops events recorded while the scene was loading, so the count below covers only what the two
  // taps send.
  engine::Analytics::ClearRecorded();
  w.hud->OnSendCharacter();
  ASSERT_TRUE(Shown(w.hud->tapToStartPanel));
  auto* tap = w.hud->tapToStartPanel->GetComponent<engine::Button>();
  ASSERT_NE(tap, nullptr);
  tap->Press();
  // Calling the handler directly goes past the button, so the start has to be guarded in the HUD
  // itself and not merely by the panel disappearing.
  w.hud->OnTapToStart();  // a second tap, from anywhere
  w.rt->Run(20);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(Shown(w.hud->tapToStartPanel));
  EXPECT_TRUE(Shown(w.hud->pauseButton));
  int levelStarts = 0;
  for (const auto& e : engine::Analytics::recorded()) {
    if (e.name != UIManager::kLevelStartedEvent) continue;
    ++levelStarts;
    ASSERT_NE(e.Find("level"), nullptr);
    // The event carries the level as zero-based text: shown level 1 is reported as "0".
    EXPECT_EQ(std::get<std::string>(e.Find("level")->value()), "0");
  }
  EXPECT_EQ(levelStarts, 1);
  // The title shrinks away with the start.
  EXPECT_NEAR(w.hud->levelText->transform()->localScale().x, 0.f, 1e-4f);
}

TEST(UIManager, WinPanelComesHalfASecondOfRealTimeAfterTheEndThenOneSecondOfGameTime) {
  // Two keys stay one short of the three that bring up the chest screen, so nothing comes before
  // the win panel.
  HudScene w(1, 2);
  // At half speed the two delays can be told apart. The results are due at 0.5 s real and the
  // panel 1 s of game time later, which is 2 s real, so at 2.5 s. The checks at 0.54, 2.44 and
  // 2.64 s sit around those moments; a first delay counted in game time would end only at 1 s real
  // and fail the check at 0.54.
  engine::Time::setTimeScale(0.5f);  // real time and game time part
  w.gm->EndGame(true);
  w.RunSeconds(0.44f);
  EXPECT_FALSE(Shown(w.hud->backgroundFader));
  w.RunSeconds(0.1f);  // 0.54 s real: the results are up, the panel waits 1 s of game time (2 s real)
  EXPECT_TRUE(Shown(w.hud->backgroundFader));
  EXPECT_FALSE(Shown(w.hud->winResultsPanel));
  EXPECT_FALSE(Shown(w.hud->pauseButton));
  w.RunSeconds(1.9f);
  EXPECT_FALSE(Shown(w.hud->winResultsPanel));
  w.RunSeconds(0.2f);
  EXPECT_TRUE(Shown(w.hud->winResultsPanel));
  EXPECT_TRUE(Shown(w.hud->winHeader));
  auto* caption = w.hud->winHeader->transform()->Find("HealthLeft/Text");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->gameObject()->GetComponent<engine::Text>()->text, "100% HEALTH LEFT") << "no monster: full";
  EXPECT_TRUE(Shown(w.hud->rewardMultiplierButton));
  EXPECT_TRUE(Shown(w.hud->rewardButton));
  EXPECT_FALSE(Shown(w.hud->restartButton));
  EXPECT_FALSE(Shown(w.hud->loseResultsPanel));
  // The time scale is static state, not part of this scene, so it is put back to normal before the
  // test ends.
  engine::Time::setTimeScale(1.f);
}

TEST(UIManager, ThreeKeysOpenTheChestPanelFirstAndTheWinPanelFollowsItsClosing) {
  for (int keys : {2, 3}) {
    SCOPED_TRACE(keys);
    HudScene w(1, keys);
    ServicesManager::GameSettings().disablePellwickSDK = false;
    std::function<void()> close;
    // Stands in for the chest screen: it keeps the closing callback without calling it and returns
    // true to report that the screen opened. The test then decides when the chests close, and an
    // empty close afterwards means the hook was not used.
    w.hud->openChestPanel = [&](std::function<void()> onClose) {
      close = std::move(onClose);
      return true;
    };
    w.gm->EndGame(true);
    // At normal speed the win panel is due after 0.5 + 1 = 1.5 s, so 1.6 s is enough for two keys
    // to show it and for three keys to have opened the chests instead.
    w.RunSeconds(1.6f);
    EXPECT_EQ(Shown(w.hud->winResultsPanel), keys == 2);
    EXPECT_EQ(static_cast<bool>(close), keys == 3);
    if (!close) continue;
    // Three more seconds without the callback show that the panel really waits for the closing and
    // does not merely come later.
    w.RunSeconds(3.f);
    EXPECT_FALSE(Shown(w.hud->winResultsPanel));
    close();
    w.RunSeconds(1.1f);
    EXPECT_TRUE(Shown(w.hud->winResultsPanel));
  }
}

TEST(UIManager, ThreeKeysWithoutAChestScreenStillShowTheWinPanelAndWithTheSdkOffTheChestsComeFirst) {
  // Without a hook to call, three keys must not hold the win panel back, whichever way the SDK
  // flag is set.
  for (bool sdkOff : {false, true}) {
    SCOPED_TRACE(sdkOff);
    HudScene w(1, 3);
    ServicesManager::GameSettings().disablePellwickSDK = sdkOff;
    // No chest screen in the scene: the win panel comes at once.
    w.hud->openChestPanel = nullptr;
    w.gm->EndGame(true);
    w.RunSeconds(1.6f);
    EXPECT_TRUE(Shown(w.hud->winResultsPanel));
  }
  // With the ad SDK off the chest screen still opens first, and the win panel follows its closing.
  HudScene w(1, 3);
  ServicesManager::GameSettings().disablePellwickSDK = true;
  std::function<void()> close;
  w.hud->openChestPanel = [&](std::function<void()> onClose) {
    close = std::move(onClose);
    return true;
  };
  w.gm->EndGame(true);
  w.RunSeconds(1.6f);
  // A fatal check, because calling an empty std::function would throw std::bad_function_call at
  // the close below.
  ASSERT_TRUE(close);
  EXPECT_FALSE(Shown(w.hud->winResultsPanel));
  close();
  w.RunSeconds(1.1f);
  EXPECT_TRUE(Shown(w.hud->winResultsPanel));
}

TEST(UIManager, LosePanelSlidesItsHeaderInAndEndsTheFingerTutorial) {
  HudScene w;
  auto* header = dynamic_cast<engine::RectTransform*>(w.hud->loseHeader->transform());
  ASSERT_NE(header, nullptr);
  // The resting height is read before the game ends, since the slide starts by moving the header
  // away from it.
  const float restY = header->anchoredPosition().y;
  w.gm->EndGame(false);
  w.RunSeconds(0.44f);
  EXPECT_FALSE(Shown(w.hud->loseResultsPanel));
  // This brings the total to 0.52 s, just past the half-second delay, so the header is caught near
  // the top of its slide. A longer step here could miss the slide and fail the height check.
  w.RunSeconds(0.08f);
  EXPECT_TRUE(Shown(w.hud->loseResultsPanel));
  EXPECT_GT(header->anchoredPosition().y, restY + 50.f);  // starts near 100
  w.RunSeconds(0.4f);
  EXPECT_NEAR(header->anchoredPosition().y, restY, 1e-3f);
  EXPECT_FALSE(Shown(w.hud->winResultsPanel));
  // After a loss, a request for the finger must no longer bring it up.
  w.hud->ActivateFingerTutorial();
  EXPECT_FALSE(Shown(w.hud->fingerAnimation));
}

TEST(UIManager, PauseWhileAcceleratedRestoresTheNormalScale) {
  HudScene w;
  w.hud->OnSendCharacter();
  engine::Time::setTimeScale(w.gm->acceleratedTimeScale);
  // While the game runs accelerated, the first call only brings the speed back to normal. It does
  // not pause, so the restart button stays hidden.
  w.hud->PauseGame();
  EXPECT_EQ(engine::Time::timeScale(), w.gm->originalTimeScale);
  EXPECT_FALSE(Shown(w.hud->hudRestartButton));
  // From the normal scale the same call does pause: the scale goes to 0, the restart button
  // appears and the play icon replaces the pause icon. A third call undoes all of this.
  w.hud->PauseGame();
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_TRUE(Shown(w.hud->hudRestartButton));
  EXPECT_TRUE(w.hud->pauseButtonPlayIcon->gameObject()->activeSelf());
  EXPECT_FALSE(w.hud->pauseButtonPauseIcon->gameObject()->activeSelf());
  w.hud->PauseGame();
  EXPECT_EQ(engine::Time::timeScale(), w.gm->originalTimeScale);
  EXPECT_FALSE(Shown(w.hud->hudRestartButton));
  EXPECT_FALSE(w.hud->pauseButtonPlayIcon->gameObject()->activeSelf());
}

TEST(UIManager, RestartFromPauseReloadsAtTheNormalScale) {
  HudScene w;
  // Restarting from a scale of 0 is the case that matters, because a new scene that kept it would
  // stand still.
  w.hud->PauseGame();
  ASSERT_EQ(engine::Time::timeScale(), 0.f);
  w.hud->OnRestartGame();
  w.rt->Run(2);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  // The reload brings in a new HUD, so it is fetched again here in place of w.hud.
  EXPECT_NE(UIManager::get(), nullptr);
  EXPECT_FALSE(UIManager::get()->state().gameStarted);
}

// A drawing zone of the test's own: a panel with an entry animation under a canvas.
engine::RectTransform* MakeDrawZone(UIManager* hud) {
  GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("DrawZone");
  GameObject* panel = GameObject::CreateWith<engine::RectTransform>("Panel", canvas->transform());
  auto* anim = panel->AddComponent<ShowUpAnimation>();
  // The two ends differ from each other and from 0, so each resting place of the panel tells which
  // target a move used. The panel is placed at the final position straight away, as if its entry
  // had already finished.
  anim->initialPosition = {0, -900};
  anim->finalPosition = {0, 120};
  auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform());
  rect->setAnchoredPosition({0, 120});
  // The HUD is given the canvas, while the rectangle returned to the test is the panel beneath it,
  // which is the part that moves.
  hud->drawZoneCanvas = canvas;
  return rect;
}

TEST(UIManager, FirstMoveDownOfTheDrawingZoneGoesToAnchoredYZeroAndBackUp) {
  // Level 2 is used because taps outside the zone are ignored on level 1.
  HudScene w(2);
  engine::RectTransform* zone = MakeDrawZone(w.hud);
  w.hud->OnTapOutOfDrawZone();  // before the entry animation ended: nothing
  w.RunSeconds(0.4f);
  EXPECT_NEAR(zone->anchoredPosition().y, 120.f, 1e-3f);
  // Reports the entry animation as finished. From here on a tap outside the zone is obeyed, where
  // the identical tap above was not.
  w.hud->OnDrawZoneShown();
  w.hud->OnTapOutOfDrawZone();
  // The flag flips with the tap itself, before the panel has travelled; the 0.4 s that follow let
  // the move finish before its position is read.
  EXPECT_TRUE(w.hud->IsDrawZoneMovedAway());
  w.RunSeconds(0.4f);
  EXPECT_NEAR(zone->anchoredPosition().y, 0.f, 1e-3f);
  EXPECT_TRUE(w.hud->state().panelToogledOut);
  w.hud->OnTapInDrawZone();
  EXPECT_FALSE(w.hud->IsDrawZoneMovedAway());
  w.RunSeconds(0.4f);
  EXPECT_NEAR(zone->anchoredPosition().y, 120.f, 1e-3f);
  // The next move down goes to the entry animation's start, stored by the move up.
  w.hud->OnTapOutOfDrawZone();
  w.RunSeconds(0.4f);
  EXPECT_NEAR(zone->anchoredPosition().y, -900.f, 1e-3f);
  // Rigging fixes the zone where it is.
  w.hud->OnRiggingPhase();
  w.hud->OnTapOutOfDrawZone();
  EXPECT_TRUE(w.hud->IsDrawZoneMovedAway());
}

TEST(UIManager, TapsOutOfTheDrawingZoneDoNothingOnLevelOne) {
  HudScene w(1);
  engine::RectTransform* zone = MakeDrawZone(w.hud);
  // The zone is reported as shown, just as in the level 2 test, so the level is the only thing
  // left that can hold the panel in place.
  w.hud->OnDrawZoneShown();
  w.hud->OnTapOutOfDrawZone();
  w.RunSeconds(0.4f);
  EXPECT_FALSE(w.hud->IsDrawZoneMovedAway());
  EXPECT_NEAR(zone->anchoredPosition().y, 120.f, 1e-3f);
}

// A bare coin button for claims: the test sets how much it pays, the coins set off from its own
// transform, and it counts how often it was disabled.
class FakeCoinsButton : public engine::Behaviour, public ICoinsButton {
 public:
  int currency = 0;
  int disabled = 0;
  engine::Transform* GetCoinPosition() override { return transform(); }
  int GetCurrency() override { return currency; }
  void DisableButton() override { ++disabled; }
};

TEST(UIManager, ClaimedCoinsFlyAsTenSharesAndTheRestAtOnceThenTheNextLevelLoads) {
  struct Case {
    int currency, perCoin, atOnce;
  };
  // The sum is split into ten equal shares, with the remainder paid at once: 25 is 10 x 2 + 5 and
  // 60 is 10 x 6 + 0. For 7 a share would be 0, so all 7 are paid at once, yet ten coins still
  // fly.
  for (Case c : {Case{25, 2, 5}, Case{7, 0, 7}, Case{60, 6, 0}}) {
    SCOPED_TRACE(c.currency);
    EXPECT_EQ(CoinFlight::SplitOf(c.currency).perCoin, c.perCoin);
    EXPECT_EQ(CoinFlight::SplitOf(c.currency).atOnce, c.atOnce);
    HudScene w;
    CurrencyManager* currency = CurrencyManager::get();
    ASSERT_NE(currency, nullptr);
    // Later checks add to this balance, so they hold whatever the save contained.
    const int before = Prefs::GetInt(PrefKeys::Coins, 0);
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Button", w.hud->transform());
    auto* button = go->AddComponent<FakeCoinsButton>();
    button->currency = c.currency;
    GameObject* other = GameObject::CreateWith<engine::RectTransform>("Other", w.hud->transform());
    auto* second = other->AddComponent<FakeCoinsButton>();
    w.hud->ClaimCoins(button);
    w.hud->ClaimCoins(second);  // buttons are off now: no second claim
    // Both counts must be exactly 1 after the two claims, although only the first button was
    // accepted.
    EXPECT_EQ(button->disabled, 1);
    EXPECT_EQ(second->disabled, 1);
    w.rt->Run(1, 0.02f);
    int flying = 0;
    // Flying coins are recognised by carrying the prefab's name on an image somewhere under the
    // HUD, so renaming the copies would break this count.
    for (auto* t : w.hud->transform()->GetComponentsInChildren<engine::Image>())
      if (t->gameObject()->name() == w.hud->coinPrefab->name()) ++flying;
    EXPECT_EQ(flying, CoinFlight::kFlyingCoins);
    w.RunSeconds(0.2f);  // the burst (10 x 0.02 s): the coins set off, the rest is paid
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), before + c.atOnce);
    w.RunSeconds(0.85f);  // every coin arrived (0.3 to 0.8 s)
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), before + c.currency);
    EXPECT_EQ(currency->currentCoins(), before + c.currency);
    // The payout is complete but the level has not advanced yet; the coins are in the save before
    // the next scene loads.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1), 1);
    w.RunSeconds(1.5f);  // maxMoveTime + 1 s, then the fade (0.4 s) into the next level
    EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1), 2);
    // The next level has its own manager, so w.gm is not used here. The balance is read once more
    // to show that the load neither loses the coins nor pays them twice.
    ASSERT_NE(GameManager::get(), nullptr);
    EXPECT_EQ(GameManager::get()->progress.shown, 2);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), before + c.currency);
  }
}

TEST(UIManager, FingerStaysUpExactlyAsLongAsItIsAskedForEveryFrame) {
  HudScene w;
  // The finger is requested before each frame, as a caller does that wants it to stay. One frame
  // without a request is enough to take it down.
  for (int i = 0; i < 5; ++i) {
    w.hud->ActivateFingerTutorial();
    w.rt->Run(1);
    EXPECT_TRUE(Shown(w.hud->fingerAnimation));
    EXPECT_TRUE(Shown(w.hud->fingerTexTutorial));
  }
  w.rt->Run(1);
  EXPECT_FALSE(Shown(w.hud->fingerAnimation));
  EXPECT_FALSE(Shown(w.hud->fingerTexTutorial)) << "the hint goes with the finger";
  // Killing the finger is lasting: a request made afterwards is ignored even though a frame runs.
  w.hud->KillFingerAnimation();
  w.hud->ActivateFingerTutorial();
  w.rt->Run(1);
  EXPECT_FALSE(Shown(w.hud->fingerAnimation));
}

TEST(UIManager, InkBarFillFollowsTheInkLeft) {
  HudScene w;
  GameObject* bar = GameObject::CreateWith<engine::RectTransform>("Ink");
  auto* fill = bar->AddComponent<engine::Image>();
  w.hud->tintLimitFill = fill;
  // 30 of 120 units left gives a fill of 0.25. No frame runs in between, so the bar must be set by
  // the call itself.
  w.hud->SetTintFill(30.f, 120.f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
  w.hud->ResetTintFill();
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.f);
}

TEST(UIManager, LoadingScreenFadesOutAtTheStart) {
  HudScene w;
  ASSERT_TRUE(w.hud->loadingScreen);
  // Two frames have already run in the fixture, so the screen is known to be still up before the
  // fade is given 0.7 s to remove it.
  EXPECT_TRUE(w.hud->loadingScreen->gameObject()->activeSelf());
  w.RunSeconds(0.7f);
  EXPECT_FALSE(w.hud->loadingScreen->gameObject()->activeSelf());
}

}  // namespace

// The HUD's pause overlay as the buttons drive it: pause dims the game under "PAUSED"; restart asks first and
// "keep playing" goes back; resume unpauses; a confirmed restart reloads the level unpaused.
TEST(UIManager, PauseOverlayAsksBeforeRestartingAndResumes) {
  HudScene w;
  w.hud->OnSendCharacter();
  auto* pause = GameObject::FindObjectOfType<PauseOverlay>(true);
  ASSERT_NE(pause, nullptr);
  // Presses a button by its path, but only if it is on screen, so the test cannot take a route
  // closed to the player. A failed ASSERT leaves just this lambda and not the test, so the checks
  // after a failed press still run.
  auto press = [&](const char* path) {
    engine::Transform* t = pause->transform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << path << " is not on screen";
    t->gameObject()->GetComponent<engine::Button>()->Press();
  };
  EXPECT_FALSE(pause->shown());
  w.hud->pauseButton->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_TRUE(pause->shown());
  EXPECT_TRUE(pause->pauseButtons->activeSelf());
  EXPECT_FALSE(pause->confirmPanel->activeSelf());

  press("Overlay/Card/PauseButtons/RestartButton");
  EXPECT_TRUE(pause->confirmPanel->activeSelf()) << "a restart is asked first";
  EXPECT_FALSE(pause->pauseButtons->activeSelf());
  // Asking for confirmation must not let the game run on behind the question.
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  press("Overlay/Card/Confirm/NoButton");
  EXPECT_TRUE(pause->pauseButtons->activeSelf());

  press("Overlay/Card/PauseButtons/ResumeButton");
  EXPECT_EQ(engine::Time::timeScale(), w.gm->originalTimeScale);
  EXPECT_FALSE(pause->shown());

  // A second round from running play, this time answered with yes. It also shows that the overlay
  // opens again after a resume.
  w.hud->pauseButton->GetComponent<engine::Button>()->Press();
  press("Overlay/Card/PauseButtons/RestartButton");
  press("Overlay/Card/Confirm/YesButton");
  // The load needs frames to take place. Afterwards the HUD is fetched anew, and its state must be
  // that of a level not yet started.
  w.rt->Run(2);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(UIManager::get()->state().gameStarted) << "the level was loaded anew";
}

// Tap to start shows the level and the monster only: the drawing screen goes when the monster is sent, and the
// floating joystick is seen only while a finger drives it.
TEST(UIManager, SendingTheMonsterClearsTheDrawingScreenAndTheJoystickWaitsForAFinger) {
  HudScene w;
  auto* drawing = GameObject::FindObjectOfType<HideWhenMonsterSent>(true);
  ASSERT_NE(drawing, nullptr);
  auto* view = GameObject::FindObjectOfType<FloatingJoystickView>(true);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->group.get(), nullptr);
  EXPECT_TRUE(drawing->gameObject()->activeInHierarchy());
  // The event is raised directly, without the HUD's own send method, and the drawing screen must
  // be gone at once, before another frame runs.
  CombatLinks::get().onSendCharacter.Invoke();
  EXPECT_FALSE(drawing->gameObject()->activeInHierarchy());

  w.rt->Run(120);
  EXPECT_FLOAT_EQ(view->group->alpha, 0.f) << "no joystick before a touch";
  auto* hud = GameObject::FindObjectOfType<UIManager>(true);
  ASSERT_TRUE(hud && hud->levelText);
  EXPECT_NEAR(hud->levelText->transform()->localScale().x, 0.f, 1e-3f) << "the title went with the drawing screen";
  // The keys hold the knob as a finger does: the joystick shows while they do.
  w.input.KeyDown(engine::KeyCode::RightArrow);
  // Alpha is compared with exactly 1 and later exactly 0, so enough frames must run for the fade
  // to finish each time.
  w.rt->Run(40);
  EXPECT_FLOAT_EQ(view->group->alpha, 1.f);
  w.input.KeyUp(engine::KeyCode::RightArrow);
  w.rt->Run(120);
  EXPECT_FLOAT_EQ(view->group->alpha, 0.f);
}

TEST(UIManager, WinStarsCountTheMonstersHealthLeftInThirds) {
  struct Case {
    // Exact thirds belong to the lower step: 2/3 gives two stars while 0.7 gives three, and 1/3
    // gives one. A win is worth at least one star, even with health at or below zero.
    float left;
    int stars;
  } cases[] = {{1.f, 3}, {0.7f, 3}, {2.f / 3.f, 2}, {0.5f, 2}, {1.f / 3.f, 1}, {0.05f, 1}, {0.f, 1}, {-0.2f, 1}};
  for (const Case& c : cases) EXPECT_EQ(HudResults::StarsFor(c.left), c.stars) << "health left " << c.left;
  struct Label {
    float left;
    // 0.854 reads as 85, and 0.005 as 1 and not 0. Shares below zero or above the maximum are held
    // at 0 and 100.
    int percent;
  } labels[] = {{1.f, 100}, {0.854f, 85}, {0.005f, 1}, {-0.2f, 0}, {1.4f, 100}};  // over the maximum: healed beyond it
  for (const Label& l : labels) EXPECT_EQ(HudResults::HealthLeftPercent(l.left), l.percent) << l.left;
}

namespace {

// Escape and the gamepad's Start press the pause button: the fight pauses with its overlay, and resumes.
TEST(UIManager, EscapeAndTheGamepadsStartPauseAndResumeThroughThePauseButton) {
  // Each key gets a fresh scene, so neither case inherits a pause from the one before.
  for (engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::GamepadStart}) {
    SCOPED_TRACE(static_cast<int>(key));
    HudScene w;
    w.hud->OnSendCharacter();
    w.rt->Run(3);
    auto* overlay = GameObject::FindObjectOfType<PauseOverlay>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(Shown(w.hud->pauseButton));
    w.input.Key(key);
    w.rt->Run(3);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(overlay->shown());
    w.input.Key(key);
    // These frames run at a time scale of 0, so the key has to be noticed without game time
    // passing, or the pause could not be left by keyboard or gamepad.
    w.rt->Run(3);
    EXPECT_EQ(engine::Time::timeScale(), w.gm->originalTimeScale);
    EXPECT_FALSE(overlay->shown());
  }
}

}  // namespace

namespace {

// Space, Enter and the gamepad's A tap the shown main button: tap-to-start starts the fight once.
TEST(UIManager, SpaceEnterAndTheGamepadsAPressTapToStart) {
  for (engine::KeyCode key : {engine::KeyCode::Space, engine::KeyCode::Return, engine::KeyCode::GamepadA}) {
    SCOPED_TRACE(static_cast<int>(key));
    HudScene w;
    int starts = 0;
    auto token = w.gm->OnGameStart.Subscribe([&] { ++starts; });
    w.hud->OnSendCharacter();
    // The panel is given a few frames on screen before the key, which acts only on a main button
    // that is shown.
    w.rt->Run(3);
    ASSERT_TRUE(Shown(w.hud->tapToStartPanel));
    w.input.Key(key);
    w.rt->Run(5);
    EXPECT_EQ(starts, 1);
    // The same key once more, with the fight running: the count would rise to 2 if the key called
    // the start handler without regard to the hidden panel or an earlier start.
    w.input.Key(key);
    w.rt->Run(5);
    EXPECT_EQ(starts, 1) << "a second press finds no tap-to-start";
  }
}

}  // namespace
