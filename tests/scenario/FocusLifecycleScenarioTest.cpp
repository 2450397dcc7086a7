// The window's lifecycle in a level played by the autopilot: focus lost mid-fight pauses the game behind the
// pause screen and silences it; a close request mid-level stops the run cleanly, and a new start on the same
// data folder finds every coin picked up in that level and the same level to play.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SdlPointerTracker.h"
#include "engine/platform/WindowEvents.h"
#include "game/flow/GameManager.h"
#include "game/settings/PauseOnFocusLoss.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/PauseOverlay.h"
#include "tests/scenario/AutoplayRun.h"

namespace {

using engine::WindowEvent;

struct Progress {
  int coins, shownLevel, slot, keys;
  bool operator==(const Progress&) const = default;
};
Progress Stored() {
  return {engine::Prefs::GetInt(PrefKeys::Coins), engine::Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1),
          engine::Prefs::GetInt(PrefKeys::CurrentLevel), engine::Prefs::GetInt(PrefKeys::CurrentKeys)};
}

TEST(WindowLifecycle, FocusLossPausesTheFightAndACloseMidLevelKeepsItsCoins) {
  TempDir data;
  engine::SdlPointerTracker pointers;  // the live window's translator, fed by hand
  engine::InputEvents events;
  Progress beforeClose{};
  {
    AutoplayRun run(1, 1, data.path);
    int firstCoins = -1;
    // Into the fight, until the monster has picked up a coin of this level.
    ASSERT_FALSE(run.PlayUntil(
        [&] {
          GameManager* gm = GameManager::get();
          if (!gm || gm->currentState != GameState::Playing) return false;
          if (firstCoins < 0) firstCoins = engine::Prefs::GetInt(PrefKeys::Coins);
          return engine::Prefs::GetInt(PrefKeys::Coins) > firstCoins;
        },
        60 * 120));
    ASSERT_EQ(GameManager::get()->currentState, GameState::Playing);
    ASSERT_NE(engine::Time::timeScale(), 0.f);
    auto* overlay = engine::GameObject::FindObjectOfType<PauseOverlay>();
    auto* focus = engine::GameObject::FindObjectOfType<PauseOnFocusLoss>();
    ASSERT_TRUE(overlay && focus);
    EXPECT_FALSE(overlay->shown());

    engine::ApplyWindowEvent(WindowEvent::FocusLost, pointers, events);
    run.rt->Run(3);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(overlay->shown()) << "the pause screen, as the pause button shows it";
    EXPECT_TRUE(focus->muted());
    EXPECT_TRUE(engine::Audio::muted()) << "the game falls silent";
    const float gameTime = engine::Time::time();
    run.rt->Run(30);
    EXPECT_EQ(engine::Time::time(), gameTime) << "the fight waits";

    engine::ApplyWindowEvent(WindowEvent::FocusGained, pointers, events);
    run.rt->Run(3);
    EXPECT_FALSE(focus->muted());
    EXPECT_FALSE(engine::Audio::muted());
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "back in focus the game waits for the player's resume";
    EXPECT_TRUE(overlay->shown());

    beforeClose = Stored();
    EXPECT_GT(beforeClose.coins, firstCoins);
    // Everything said from the close to the end of the runtime (the listener goes with the runtime's log).
    std::vector<engine::LogEntry> closing;
    run.rt->log().AddListener([&closing](const engine::LogEntry& e) { closing.push_back(e); });
    engine::ApplyWindowEvent(WindowEvent::CloseRequested, pointers, events);
    EXPECT_TRUE(run.rt->application().quitRequested);
    EXPECT_EQ(run.rt->application().quitCode, 0);
    run.pilot.reset();
    run.rt.reset();  // what the main loop does once it sees the request
    for (const auto& e : closing) EXPECT_NE(e.type, engine::LogType::Error) << "closing logged: " << e.text;
  }
  AutoplayRun again(1, 1, data.path);
  again.rt->Run(5);
  EXPECT_EQ(Stored(), beforeClose) << "coins " << Stored().coins << " vs " << beforeClose.coins;
  ASSERT_TRUE(again.rt->RunUntil([] { return GameManager::get() != nullptr; }, 600));
  EXPECT_EQ(GameManager::get()->currentState, GameState::Menu) << "the level starts again from its drawing";
}

TEST(WindowLifecycle, FocusLossOutsideTheFightPausesNothing) {
  AutoplayRun run(1);
  ASSERT_TRUE(run.rt->RunUntil([] { return GameManager::get() != nullptr; }, 600));
  run.rt->Run(30);
  engine::SdlPointerTracker pointers;
  engine::InputEvents events;
  engine::ApplyWindowEvent(WindowEvent::FocusLost, pointers, events);
  run.rt->Run(3);
  EXPECT_NE(engine::Time::timeScale(), 0.f) << "the drawing screen has nothing running to hold";
  auto* focus = engine::GameObject::FindObjectOfType<PauseOnFocusLoss>();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(focus->muted());
}

}  // namespace
