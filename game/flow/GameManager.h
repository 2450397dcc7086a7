// The game scene's level loop: reads and repairs the stored level indices, creates the level of the current
// slot from its list of level templates, holds the game state, ends the level as won or lost, and moves to
// the next or previous level by storing new indices and reloading the game scene.
#pragma once
#include <string_view>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/flow/LevelNumbering.h"

class LevelView;

// API
//   static GameManager* get()                the level loop of the loaded scenes, found on first use
//   currentLevel()                           the level created for this scene (null when none)
//   progress                                 shown number, slot and real index of the level being played
//   static Level()                           the loop's current level; null when there is no loop
//   static ShownLevel() / LevelSlot()        the loop's shown number / slot, or the stored ones without a loop
//   static IsBossLevel()                     the current level is a boss level
//   EndGame(win)                             ends the level once; later calls do nothing
//   OnFinishLineReached()                    EndGame(true)
//   GoToNextLevel(dontAddLevels)             store the next indices (unless dontAddLevels), reload
//   GoToPreviousLevel()                      store the previous indices (never below the first), reload
//   RestartGame()                            reload the active scene
//   NextLevelWithoutRestart()                store the next indices, no reload
//   TriggerBossLoot()                        once: kill every enemy, show the boss loot 0.5 s later (the level
//                                            is won at once when no boss loot screen answers)
//   IsFirstLoop()                            still on the first pass through the level list
//   CurrentXLimit()                          1.14, 1.71 or 2.68 by the level's reward multiplier (5, 4, other)
//   static RepairLevelIndices(count, version)   the once-per-version index repair (runs in LoadLevel)
class GameManager : public engine::Behaviour {
  ENGINE_COMPONENT(GameManager, engine::Behaviour)
 public:
  static constexpr float kResultsDelaySeconds = 0.5f;  // real time
  static constexpr float kBossLootDelaySeconds = 0.5f;  // game time
  static constexpr int kDeveloperCoins = 100;
  // Analytics event of a level's end: "win" (flag), "score" (coin balance), "level" (the slot in decimal).
  static constexpr const char* kLevelFinishedEvent = "LevelFinished";

  static GameManager* get();

  // The scene's managers are reached through the links of the level loop until they join the scene.
  int currentCoinCount = 0;
  engine::Event<> OnGameStart;
  GameState currentState = GameState::Menu;
  float originalTimeScale = 1.f;
  float acceleratedTimeScale = 4.f;
  float slowTimescale = 0.25f;
  std::vector<engine::Ref<LevelView>> levels;
  bool gameEnded = false;
  bool levelWon = false;  // how the level ended, once gameEnded
  LevelProgress progress;  // as read (and repaired) when the level was created
  int levelLoop = 0;       // passes through the level list before this one
  bool gameAlreadyStarted = false;
  bool bossLootStarted = false;  // TriggerBossLoot ran: the boss loot ends the level

  LevelView* currentLevel() const { return currentLevel_.get(); }
  static LevelView* Level();
  static int ShownLevel();
  static int LevelSlot();
  static bool IsBossLevel();

  void Awake() override;
  void Update() override;

  void EndGame(bool win);
  void OnFinishLineReached();
  void GoToNextLevel(bool dontAddLevels);
  void GoToPreviousLevel();
  void RestartGame();
  void NextLevelWithoutRestart();
  void TriggerBossLoot();
  bool IsFirstLoop() const { return levelLoop == 0; }
  float CurrentXLimit() const;

  // Runs at most once per version text: replays the stored shown level into slot and real index and logs the
  // old and fixed indices. Returns whether it ran (false when done before for `version`, or with no list).
  static bool RepairLevelIndices(int count, std::string_view version);

 private:
  engine::Ref<LevelView> currentLevel_;
  void LoadLevel();
  // The level preference keys are read and written here only.
  static LevelProgress StoredProgress();
  // False (each fault logged) when a stored level key is not a whole number or below its first value.
  static bool StoredLevelReadable();
  static void Store(const LevelProgress& p);
  void StoreNextIndices();
  void HandleDeveloperKeys();
  void ReportLevelEnd(bool win);
  engine::Routine ShowResultsAfterDelay(bool win);
  engine::Routine BossLootAfterDelay();
};
