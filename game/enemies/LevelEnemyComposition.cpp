/*
 * Looks up the authored waves on a level's own object and hands them out by reference, without
 * copying.
 */
#include "game/enemies/LevelEnemyComposition.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/flow/LevelView.h"

ENGINE_DEFINE_COMPONENT(LevelEnemyComposition) { f.Field("levelWaves", &LevelEnemyComposition::levelWaves); }

const std::vector<EnemyWave>& LevelEnemyComposition::WavesOf(const LevelView* level) {
  // Static so that the empty answer can also be returned by reference after the call ends.
  static const std::vector<EnemyWave> kNone;
  if (!level) return kNone;
  const auto* c = level->GetComponent<LevelEnemyComposition>();
  return c ? c->levelWaves : kNone;
}
