/*
 * Binds an authored wave to its content field names; the squads nest as records of their own.
 */
#include "game/enemies/EnemyWave.h"

#include "engine/content/Fields.h"

void EnemyWave::DeclareFields(engine::FieldList<EnemyWave>& f) {
  f.Field("className", &EnemyWave::className)
      .Field("enemySquads", &EnemyWave::enemySquads)
      .Field("spawnPoint", &EnemyWave::spawnPoint)
      .Field("startWithPreviousWave", &EnemyWave::startWithPreviousWave);
}
