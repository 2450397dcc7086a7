/*
 * Binds the squad's label, template and count to their field names in content.
 */
#include "game/enemies/EnemySquad.h"

#include "engine/content/Fields.h"

void EnemySquad::DeclareFields(engine::FieldList<EnemySquad>& f) {
  f.Field("className", &EnemySquad::className)
      .Field("enemyType", &EnemySquad::enemyType)
      .Field("enemyCount", &EnemySquad::enemyCount);
}
