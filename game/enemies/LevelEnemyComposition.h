// A level's authored waves (levelWaves), carried on the level template's root beside its LevelView until the
// level view carries them itself.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Component.h"
#include "game/enemies/EnemyWave.h"

class LevelView;

class LevelEnemyComposition : public engine::Component {
  ENGINE_COMPONENT(LevelEnemyComposition, engine::Component)
 public:
  std::vector<EnemyWave> levelWaves;

  // The authored waves of `level` (none when it carries no composition).
  static const std::vector<EnemyWave>& WavesOf(const LevelView* level);
};
