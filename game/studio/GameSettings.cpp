/*
 * Describes the settings table for generic reads and writes; column types follow the members, so
 * idName is TEXT and value REAL.
 */
#include "game/studio/GameSettings.h"

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

const DbSchema& GameSettings::Schema() {
  static const DbSchema schema{"GameSettings",
                               {
                                 Column("idName", &GameSettings::idName),
                                 Column("value", &GameSettings::value),
                               }};
  return schema;
}

}  // namespace ZelvoGames
