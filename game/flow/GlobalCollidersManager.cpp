/*
 * Picks one of three collider lists by the current level's type and reward multiplier, activates
 * its objects and leaves the other lists untouched.
 */
#include "game/flow/GlobalCollidersManager.h"

#include "engine/content/Fields.h"
#include "game/flow/BossLevelView.h"
#include "game/flow/GameManager.h"

ENGINE_DEFINE_COMPONENT(GlobalCollidersManager) {
  f.Field("normalLevelColliders", &GlobalCollidersManager::normalLevelColliders)
      .Field("bonusLevelColliders", &GlobalCollidersManager::bonusLevelColliders)
      .Field("bossLevelColliders", &GlobalCollidersManager::bossLevelColliders);
}

void GlobalCollidersManager::Start() {
  LevelView* level = GameManager::Level();
  if (!level) return;
  const std::vector<engine::Ref<engine::GameObject>>* chosen = &normalLevelColliders;
  // The boss test comes first, so a boss level with the bonus multiplier still gets the boss
  // colliders.
  if (dynamic_cast<BossLevelView*>(level)) chosen = &bossLevelColliders;
  else if (level->IsBonusLevel()) chosen = &bonusLevelColliders;
  for (auto& go : *chosen)
    if (go) go->SetActive(true);
}
