/*
 * Binds the level's name, its one column besides `id`, as TEXT.
 */
#include "game/studio/Level.h"

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

const DbSchema& Level::Schema() {
  static const DbSchema schema{"Level",
                               {
                                 Column("name", &Level::name),
                               }};
  return schema;
}

}  // namespace ZelvoGames
