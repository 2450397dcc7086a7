// How a level's data reaches the game scene's reward screens. A level template cannot name objects of the
// scene it is loaded into, so its events (OnAllEnemiesDead, OnMonsterDeath) bind these calls on the level's
// own root instead, and they pass the call on to the scene's level loop and HUD.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

// API (bound in level data)
//   TriggerBossLoot()    the level loop's boss loot (GameManager::TriggerBossLoot)
//   ShowSaveMePopup()    the HUD's save-me popup (UIManager::ShowSaveMePopup); with no HUD the level is lost
class LevelMetaHooks : public engine::Behaviour {
  ENGINE_COMPONENT(LevelMetaHooks, engine::Behaviour)
 public:
  void TriggerBossLoot();
  void ShowSaveMePopup();
};
