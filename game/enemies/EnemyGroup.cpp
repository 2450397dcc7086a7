/*
 * Binds the record's template and count to the field names content uses.
 */
#include "game/enemies/EnemyGroup.h"

#include "engine/content/Fields.h"
#include "game/enemies/StickmanEnemy.h"

void EnemyGroup::DeclareFields(engine::FieldList<EnemyGroup>& f) {
  f.Field("enemyType", &EnemyGroup::enemyType).Field("enemyCount", &EnemyGroup::enemyCount);
}
