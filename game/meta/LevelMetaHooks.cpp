/*
 * Forwards two level events to the game manager and the HUD, both looked up at each call; when
 * neither exists the call does nothing.
 */
#include "game/meta/LevelMetaHooks.h"

#include "engine/content/Fields.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"

ENGINE_DEFINE_COMPONENT(LevelMetaHooks) {
  f.Method("TriggerBossLoot", &LevelMetaHooks::TriggerBossLoot)
      .Method("ShowSaveMePopup", &LevelMetaHooks::ShowSaveMePopup);
}

void LevelMetaHooks::TriggerBossLoot() {
  if (GameManager* gm = GameManager::get()) gm->TriggerBossLoot();
}

void LevelMetaHooks::ShowSaveMePopup() {
  if (UIManager* hud = UIManager::get())
    hud->ShowSaveMePopup();
  else if (GameManager* gm = GameManager::get())
    gm->EndGame(false);
}
