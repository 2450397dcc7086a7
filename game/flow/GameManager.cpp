#include "game/flow/GameManager.h"

#include <algorithm>
#include <string>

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
#include "game/flow/LevelLoopLinks.h"
#include "game/flow/LevelView.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"
#include "game/studio/PrefKeys.h"
#include "game/studio/ZelvoUtilities.h"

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

void GameManager::Awake() {
  engine::SceneSingleton<GameManager>::Set(this);
  originalTimeScale = engine::Time::timeScale();
  LoadLevel();
}

bool GameManager::RepairLevelIndices(int count, std::string_view version) {
  if (count <= 0) return false;
  const std::string key = PrefKeys::LevelIndexPatched(version);
  if (Prefs::GetString(key, "No") == "Yes") return false;
  Prefs::SetString(key, "Yes");
  const int shown = Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1);
  engine::Debug::Log("[BCHECK] OLD Indexes: " + std::to_string(shown) + " | R_" +
                     std::to_string(Prefs::GetInt(PrefKeys::CurrentLevel, 0)) + " | " +
                     std::to_string(Prefs::GetInt(PrefKeys::RealLevel, 0)));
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
  RepairLevelIndices(n, engine::kApplicationVersion);
  currentFakeLevelIndex = Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1);
  currentRealLevelIndex = std::max(0, Prefs::GetInt(PrefKeys::RealLevel, 0));
  levelLoop = currentRealLevelIndex / n;
  currentLevelPrefabIndex = LevelNumbering::Wrap(Prefs::GetInt(PrefKeys::CurrentLevel, 0), n);
  // Slot 0 reached again after the first pass: the introductory level is played only once.
  if (currentLevelPrefabIndex <= 0 && levelLoop > 0) {
    Prefs::SetInt(PrefKeys::CurrentLevel, 1);
    currentRealLevelIndex = LevelNumbering::Next(currentRealLevelIndex);
    Prefs::SetInt(PrefKeys::RealLevel, currentRealLevelIndex);
    currentLevelPrefabIndex = 1;
  }
  auto& links = LevelLoopLinks::get();
  links.setRequiredScore.Invoke(1);
  // Chosen by the real index; slot and real index advance together, so they agree.
  const LevelView* level = levels[static_cast<size_t>(LevelNumbering::Wrap(currentRealLevelIndex, n))].get();
  if (level) {
    currentLevel_ = engine::Instantiate(level);
  } else {
    engine::Debug::LogError("GameManager: level template " + std::to_string(currentRealLevelIndex % n) +
                            " of the list is missing");
  }
  links.showBannerForLevel.Invoke(currentFakeLevelIndex);
  links.initRatingForLevel.Invoke(currentFakeLevelIndex);
}

void GameManager::Update() {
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
  if (Input::GetKeyDown(KeyCode::T)) engine::Time::setTimeScale(acceleratedTimeScale);
  if (Input::GetKeyUp(KeyCode::T)) engine::Time::setTimeScale(originalTimeScale);
  if (Input::GetKeyDown(KeyCode::Y)) engine::Time::setTimeScale(slowTimescale);
  if (Input::GetKeyUp(KeyCode::Y)) engine::Time::setTimeScale(originalTimeScale);
  if (Input::GetKeyDown(KeyCode::C)) LevelLoopLinks::get().addCoins.Invoke(kDeveloperCoins);
  if (Input::GetKeyDown(KeyCode::P)) LevelLoopLinks::get().activateSnipingTower.Invoke();
  if (Input::GetKeyDown(KeyCode::W)) EndGame(true);
}

void GameManager::EndGame(bool win) {
  if (gameEnded) return;
  // Set first: what this call sets off (the last enemy killed below) may end the level again.
  gameEnded = true;
  currentState = GameState::Results;
  ReportLevelEnd(win);
  const bool printProgress = !ServicesManager::GameSettings().sendAnalyticsEvents;
  const std::string levelName = "Level_" + ZelvoUtilities::Zerotize(currentFakeLevelIndex) + "_r" + std::to_string(currentLevelPrefabIndex);
  auto& links = LevelLoopLinks::get();
  if (win) {
    engine::Haptics::Play(engine::HapticKind::Success);
    if (printProgress) engine::Debug::Log("<b>[Velka Events] </b>Completed: " + levelName);
    links.setLostLastGame.Invoke(false);
    links.killAllEnemies.Invoke();
  } else {
    engine::Haptics::Play(engine::HapticKind::Failure);
    links.setLostLastGame.Invoke(true);
    if (printProgress) engine::Debug::Log("<b>[Velka Events] </b>Failed: " + levelName);
  }
  links.removeAllPowerups.Invoke();
  StartRoutine(ShowResultsAfterDelay(win));
  links.showCelebration.Invoke(win);
}

engine::Routine GameManager::ShowResultsAfterDelay(bool win) {
  if (win) LevelLoopLinks::get().fireFinalConfetti.Invoke();
  co_await engine::Wait::RealSeconds(kResultsDelaySeconds);
  LevelLoopLinks::get().showResults.Invoke(win);
}

void GameManager::ReportLevelEnd(bool win) {
  // The coin balance is the score; the slot, in decimal, names the level.
  engine::Analytics::LogEvent(kLevelFinishedEvent, {{"win", win},
                                                    {"score", Prefs::GetInt(PrefKeys::Coins, 0)},
                                                    {"level", std::to_string(currentLevelPrefabIndex)}});
}

void GameManager::OnFinishLineReached() { EndGame(true); }

void GameManager::StoreNextIndices() {
  Prefs::SetInt(PrefKeys::CurrentLevel, LevelNumbering::Next(currentLevelPrefabIndex));
  Prefs::SetInt(PrefKeys::CurrentFakeLevel, LevelNumbering::Next(currentFakeLevelIndex));
  Prefs::SetInt(PrefKeys::RealLevel, LevelNumbering::Next(currentRealLevelIndex));
}

void GameManager::GoToNextLevel(bool dontAddLevels) {
  if (!dontAddLevels) StoreNextIndices();
  RestartGame();
}

void GameManager::NextLevelWithoutRestart() { StoreNextIndices(); }

void GameManager::GoToPreviousLevel() {
  currentLevelPrefabIndex = std::max(0, currentLevelPrefabIndex - 1);
  Prefs::SetInt(PrefKeys::CurrentLevel, currentLevelPrefabIndex);
  Prefs::SetInt(PrefKeys::CurrentFakeLevel, std::max(1, currentFakeLevelIndex - 1));
  Prefs::SetInt(PrefKeys::RealLevel, std::max(0, currentRealLevelIndex - 1));
  RestartGame();
}

void GameManager::RestartGame() {
  if (engine::Scene* active = engine::SceneManager::GetActiveScene())
    engine::SceneManager::LoadScene(active->buildIndex());
}

float GameManager::CurrentXLimit() const {
  const int multiplier = currentLevel_ ? currentLevel_->levelRewardMultiplier : LevelView::kDefaultRewardMultiplier;
  if (multiplier == 5) return 1.14f;
  if (multiplier == 4) return 1.71f;
  return 2.68f;
}

void GameManager::TriggerBossLoot() {
  LevelLoopLinks::get().killAllEnemies.Invoke();
  StartRoutine(BossLootAfterDelay());
}

engine::Routine GameManager::BossLootAfterDelay() {
  co_await engine::Wait::Seconds(kBossLootDelaySeconds);
  LevelLoopLinks::get().showBossLoot.Invoke();
}
