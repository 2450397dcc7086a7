/*
 * Carries one level from scene load to scene reload. Awake registers the loop and creates the
 * level from the stored indices; EndGame closes it once and leaves the results to a delayed
 * routine. Moving to another level goes through the preferences: new indices are stored, the scene
 * is reloaded, and the next Awake reads them back. The progress member therefore describes the
 * level in play, while the preferences may already name the next one. Other managers are told of
 * each step through the LevelLoopLinks events.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/SceneSingleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Version.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "game/flow/BossLevelView.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/flow/LevelView.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"
#include "game/studio/PrefKeys.h"
#include "game/studio/ZelvoUtilities.h"
#include "game/fx/SoundCues.h"

ENGINE_DEFINE_COMPONENT(GameManager) {
  f.Field("levels", &GameManager::levels)
      .Field("acceleratedTimeScale", &GameManager::acceleratedTimeScale)
      .Field("slowTimescale", &GameManager::slowTimescale)
      .Method("EndGame", &GameManager::EndGame)
      .Method("OnFinishLineReached", &GameManager::OnFinishLineReached)
      .Method("GoToNextLevel", &GameManager::GoToNextLevel)
      .Method("GoToPreviousLevel", &GameManager::GoToPreviousLevel)
      .Method("RestartGame", &GameManager::RestartGame)
      .Method("NextLevelWithoutRestart", &GameManager::NextLevelWithoutRestart)
      .Method("TriggerBossLoot", &GameManager::TriggerBossLoot);
}

namespace {

using engine::Prefs;
using ZelvoGames::ZelvoUtilities;

}  // namespace

GameManager* GameManager::get() { return engine::SceneSingleton<GameManager>::Get(); }

LevelView* GameManager::Level() {
  GameManager* gm = get();
  return gm ? gm->currentLevel() : nullptr;
}

// The loop's own progress comes before the preferences: once NextLevelWithoutRestart has stored
// level 8, this still answers 7 while level 7 is in play.
int GameManager::ShownLevel() {
  if (GameManager* gm = get()) return gm->progress.shown;
  return StoredProgress().shown;
}

// With a loop the slot is already wrapped into the level list; without one it is the raw stored
// number, which may lie past the last template.
int GameManager::LevelSlot() {
  if (GameManager* gm = get()) return gm->progress.slot;
  return StoredProgress().slot;
}

// The cast of a null level gives null, so having no loop or no level counts as not a boss level.
bool GameManager::IsBossLevel() { return dynamic_cast<BossLevelView*>(Level()) != nullptr; }

// The values follow the field order of LevelProgress: shown, slot, real. All three are ints, so a
// swap would compile unnoticed. The defaults describe a first run.
LevelProgress GameManager::StoredProgress() {
  return {Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1), Prefs::GetInt(PrefKeys::CurrentLevel, 0),
          Prefs::GetInt(PrefKeys::RealLevel, 0)};
}

bool GameManager::StoredLevelReadable() {
  // Serves as the fallback that tells an unreadable value from a real one, since every valid index
  // is 0 or more.
  constexpr int kNotAnInt = std::numeric_limits<int>::min();
  bool readable = true;
  for (const auto& [key, lowest] : {std::pair<const char*, int>{PrefKeys::CurrentFakeLevel, 1},
                                    {PrefKeys::CurrentLevel, 0}, {PrefKeys::RealLevel, 0}}) {
    // A key never stored means a fresh start, not a fault; the defaults of StoredProgress cover
    // it.
    if (!Prefs::HasKey(key)) continue;
    const int v = Prefs::GetInt(key, kNotAnInt);
    if (v != kNotAnInt && v >= lowest) continue;
    readable = false;
    engine::Debug::LogError(std::string("GameManager: the stored \"") + key + "\" is " +
                            (v == kNotAnInt ? std::string("not a whole number") : std::to_string(v)) +
                            "; the first level is played and the stored value is kept");
  }
  return readable;
}

void GameManager::Store(const LevelProgress& p) {
  Prefs::SetInt(PrefKeys::CurrentLevel, p.slot);
  Prefs::SetInt(PrefKeys::CurrentFakeLevel, p.shown);
  Prefs::SetInt(PrefKeys::RealLevel, p.real);
}

void GameManager::Awake() {
  // Registered before LoadLevel, so that whatever the new level or the load events call finds this
  // loop.
  engine::SceneSingleton<GameManager>::Set(this);
  originalTimeScale = engine::Time::timeScale();
  LoadLevel();
}

bool GameManager::RepairLevelIndices(int count, std::string_view version) {
  // Leaves before the version mark is written, so an empty list does not use up the one repair of
  // this version.
  if (count <= 0) return false;
  const std::string key = PrefKeys::LevelIndexPatched(version);
  if (Prefs::GetString(key, "No") == "Yes") return false;
  Prefs::SetString(key, "Yes");
  const LevelProgress stored = StoredProgress();
  const int shown = stored.shown;
  engine::Debug::Log("[BCHECK] OLD Indexes: " + std::to_string(shown) + " | R_" + std::to_string(stored.slot) +
                     " | " + std::to_string(stored.real));
  // With 4 templates, shown level 6 means 5 advances: slots 1, 2, 3, then 1 (slot 0 is skipped)
  // and 2, which gives slot 2 and real index 6.
  const LevelIndices fixed = LevelNumbering::Replay(shown, count);
  Prefs::SetInt(PrefKeys::CurrentLevel, fixed.slot);
  Prefs::SetInt(PrefKeys::RealLevel, fixed.real);
  engine::Debug::Log("[BCHECK] Fixed Indexes: " + std::to_string(std::max(shown, 1)) + " | R_" +
                     std::to_string(fixed.slot) + " | " + std::to_string(fixed.real));
  return true;
}

void GameManager::LoadLevel() {
  const int n = static_cast<int>(levels.size());
  if (n == 0) {
    engine::Debug::LogError("GameManager: the level list is empty; no level is created");
    return;
  }
  // A stored level that cannot be read plays the first level, and nothing here writes over what a later
  // version might still read.
  const bool readable = StoredLevelReadable();
  // Must run before StoredProgress is read below, because it may rewrite the stored slot and real
  // index.
  if (readable) RepairLevelIndices(n, engine::kApplicationVersion);
  const LevelProgress stored = readable ? StoredProgress() : LevelProgress{1, 0, 0};
  // Wrapping keeps the slot valid when the stored one is past the end: slot 5 in a list of 4
  // becomes 1.
  progress = {stored.shown, LevelNumbering::Wrap(stored.slot, n), std::max(0, stored.real)};
  levelLoop = progress.real / n;
  // Slot 0 reached again after the first pass: the introductory level is played only once.
  if (readable && progress.slot <= 0 && levelLoop > 0) {
    // After slot 3 of 4 is finished, slot 4 and real 4 are stored; the slot wraps to 0 with one
    // pass done, so slot 1 and real 5 are played and stored instead.
    Prefs::SetInt(PrefKeys::CurrentLevel, 1);
    progress.real = LevelNumbering::Next(progress.real);
    Prefs::SetInt(PrefKeys::RealLevel, progress.real);
    progress.slot = 1;
  }
  auto& links = LevelLoopLinks::get();
  links.setRequiredScore.Invoke(1);
  // Chosen by the real index; slot and real index advance together, so they agree.
  const LevelView* level = levels[static_cast<size_t>(LevelNumbering::Wrap(progress.real, n))].get();
  // A missing template leaves the current level null, and the banner and rating calls below still
  // go out.
  if (level) {
    currentLevel_ = engine::Instantiate(level);
  } else {
    engine::Debug::LogError("GameManager: level template " + std::to_string(LevelNumbering::Wrap(progress.real, n)) +
                            " of the list is missing");
  }
  links.showBannerForLevel.Invoke(progress.shown);
  links.initRatingForLevel.Invoke(progress.shown);
}

void GameManager::Update() {
  // The first Update only sets the flag, so developer keys are read from the second one on.
  if (!gameAlreadyStarted) {
    gameAlreadyStarted = true;
    return;
  }
  // Developer keys exist only in developer runs (--dev); a normal run never reacts to them.
  if (engine::Runtime::Current()->options().dev) HandleDeveloperKeys();
}

void GameManager::HandleDeveloperKeys() {
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::R)) RestartGame();
  if (Input::GetKeyDown(KeyCode::N)) GoToNextLevel(false);
  if (Input::GetKeyDown(KeyCode::B)) GoToPreviousLevel();
  // T and Y act while held: releasing either returns to the time scale found in Awake.
  if (Input::GetKeyDown(KeyCode::T)) engine::Time::setTimeScale(acceleratedTimeScale);
  if (Input::GetKeyUp(KeyCode::T)) engine::Time::setTimeScale(originalTimeScale);
  if (Input::GetKeyDown(KeyCode::Y)) engine::Time::setTimeScale(slowTimescale);
  if (Input::GetKeyUp(KeyCode::Y)) engine::Time::setTimeScale(originalTimeScale);
  if (Input::GetKeyDown(KeyCode::C)) LevelLoopLinks::get().addCoins.Invoke(kDeveloperCoins);
  if (Input::GetKeyDown(KeyCode::P)) LevelLoopLinks::get().activateSnipingTower.Invoke();
  // V for victory: W steers (WASD) and would end every developer run it moved in.
  if (Input::GetKeyDown(KeyCode::V)) EndGame(true);
}

void GameManager::EndGame(bool win) {
  if (gameEnded) return;
  // Set first: what this call sets off (the last enemy killed below) may end the level again.
  gameEnded = true;
  levelWon = win;
  currentState = GameState::Results;
  // Reported before the events below go out, so the score is the coin balance before any listener
  // can change it.
  ReportLevelEnd(win);
  const bool printProgress = !ServicesManager::GameSettings().sendAnalyticsEvents;
  const std::string levelName = "Level_" + ZelvoUtilities::Zerotize(progress.shown) + "_r" + std::to_string(progress.slot);
  auto& links = LevelLoopLinks::get();
  if (win) {
    engine::Haptics::Play(engine::HapticKind::Success);
    SoundCues::Fire("Win");
    if (printProgress) engine::Debug::Log("<b>[Velka Events] </b>Completed: " + levelName);
    links.setLostLastGame.Invoke(false);
    links.killAllEnemies.Invoke();
  } else {
    engine::Haptics::Play(engine::HapticKind::Failure);
    SoundCues::Fire("Loss");
    links.setLostLastGame.Invoke(true);
    if (printProgress) engine::Debug::Log("<b>[Velka Events] </b>Failed: " + levelName);
  }
  links.removeAllPowerups.Invoke();
  StartRoutine(ShowResultsAfterDelay(win));
  links.showCelebration.Invoke(win);
}

engine::Routine GameManager::ShowResultsAfterDelay(bool win) {
  if (win) LevelLoopLinks::get().fireFinalConfetti.Invoke();
  // Real time keeps the wait at half a second under any time scale; in game time a scale of 0.25
  // would stretch it to two seconds.
  co_await engine::Wait::RealSeconds(kResultsDelaySeconds);
  LevelLoopLinks::get().showResults.Invoke(win);
  // After the results, so that a screen the level opens on a win lies above the win panel.
  if (win && currentLevel_) currentLevel_->OnLevelWon.Invoke();
}

void GameManager::ReportLevelEnd(bool win) {
  // The coin balance is the score; the slot, in decimal, names the level.
  engine::Analytics::LogEvent(kLevelFinishedEvent, {{"win", win},
                                                    {"score", Prefs::GetInt(PrefKeys::Coins, 0)},
                                                    {"level", std::to_string(progress.slot)}});
}

void GameManager::OnFinishLineReached() { EndGame(true); }

// Counts from the progress in memory, not from the preferences, so calling it twice in one level
// advances only once. The stored slot may equal the list size; LoadLevel wraps it.
void GameManager::StoreNextIndices() {
  Store({LevelNumbering::Next(progress.shown), LevelNumbering::Next(progress.slot),
         LevelNumbering::Next(progress.real)});
}

void GameManager::GoToNextLevel(bool dontAddLevels) {
  if (!dontAddLevels) StoreNextIndices();
  RestartGame();
}

void GameManager::NextLevelWithoutRestart() { StoreNextIndices(); }

void GameManager::GoToPreviousLevel() {
  // Unlike a step forward, this also changes the slot in memory, so LevelSlot gives the lower one
  // even before the reload.
  progress.slot = std::max(0, progress.slot - 1);
  Store({std::max(1, progress.shown - 1), progress.slot, std::max(0, progress.real - 1)});
  RestartGame();
}

// Nothing stored is changed here: the reloaded scene plays whatever the preferences name. Without
// an active scene the call does nothing.
void GameManager::RestartGame() {
  if (engine::Scene* active = engine::SceneManager::GetActiveScene())
    engine::SceneManager::LoadScene(active->buildIndex());
}

float GameManager::CurrentXLimit() const {
  // With no level the default multiplier of 3 applies, which leads to the 2.68 limit.
  const int multiplier = currentLevel_ ? currentLevel_->levelRewardMultiplier : LevelView::kDefaultRewardMultiplier;
  if (multiplier == 5) return 1.14f;
  if (multiplier == 4) return 1.71f;
  return 2.68f;
}

void GameManager::TriggerBossLoot() {
  if (bossLootStarted || gameEnded) return;
  // Set before the enemies are killed, so that a death leading back here cannot start a second
  // loot routine. gameEnded stays false, because EndGame must still be able to run afterwards.
  bossLootStarted = true;
  LevelLoopLinks::get().killAllEnemies.Invoke();
  StartRoutine(BossLootAfterDelay());
}

engine::Routine GameManager::BossLootAfterDelay() {
  // Game time, so a changed time scale stretches or shortens this wait.
  co_await engine::Wait::Seconds(kBossLootDelaySeconds);
  auto& links = LevelLoopLinks::get();
  // With no loot screen in the scene nothing would ever end the level.
  if (links.showBossLoot.listenerCount() == 0) EndGame(true);
  else links.showBossLoot.Invoke();
}
