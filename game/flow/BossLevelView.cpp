/*
 * Runs the base view's start first, then invokes the banner event on the level-loop links.
 */
#include "game/flow/BossLevelView.h"

#include "engine/content/Fields.h"
#include "game/flow/LevelLoopLinks.h"

ENGINE_DEFINE_COMPONENT(BossLevelView) { f.Field("bossLoot", &BossLevelView::bossLoot); }

void BossLevelView::Start() {
  LevelView::Start();
  LevelLoopLinks::get().showBossLevelBanner.Invoke();
}
