/*
 * Ties the currentLevel column to its field through one schema, built on first use and then
 * shared.
 */
#include "game/studio/CurrentState.h"

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

const DbSchema& CurrentState::Schema() {
  static const DbSchema schema{"CurrentState",
                               {
                                 Column("currentLevel", &CurrentState::currentLevel),
                               }};
  return schema;
}

}  // namespace ZelvoGames
