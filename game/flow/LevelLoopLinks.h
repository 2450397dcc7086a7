// The level loop's calls into the managers of the game scene that answer them (enemies, power-ups, HUD,
// effects, coins, ads...). A manager subscribes to the calls it answers and keeps the tokens as members, so
// that its subscriptions end with it; a call nobody answers is skipped, as for a missing scene object.
// One set per runtime: it outlives scene reloads, the subscribers do not.
#pragma once
#include "engine/core/Event.h"

struct LevelLoopLinks {
  static LevelLoopLinks& get();

  // Level load.
  engine::Event<int> setRequiredScore;       // progress bar: required score
  engine::Event<int> showBannerForLevel;     // ads manager: banner if the shown level number allows it
  engine::Event<int> initRatingForLevel;     // rating prompt: initialised with the shown level number
  engine::Event<> showBossLevelBanner;       // HUD: the boss-level banner

  // End of a level.
  engine::Event<bool> setLostLastGame;       // drawing flow: the lost-last-game flag
  engine::Event<> killAllEnemies;            // enemy waves: every enemy dies at once
  engine::Event<> removeAllPowerups;         // power-ups
  engine::Event<> fireFinalConfetti;         // effects: the win confetti
  engine::Event<bool> showResults;           // HUD: the results panel for a win or a loss
  engine::Event<bool> showCelebration;       // player control: the monster celebrates or mourns

  // Boss loot and developer keys.
  engine::Event<> showBossLoot;              // boss loot controller: set up and show its offer
  engine::Event<int> addCoins;               // currency
  engine::Event<> activateSnipingTower;      // the scene's sniping tower
};
