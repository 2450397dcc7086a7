/*
 * Maps the single column of the ProgressionUnlock table to the record, in a schema built once and
 * then shared.
 */
#include "game/studio/ProgressionUnlock.h"

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

const DbSchema& ProgressionUnlock::Schema() {
  static const DbSchema schema{"ProgressionUnlock",
                               {
                                 Column("itemName", &ProgressionUnlock::itemName),
                               }};
  return schema;
}

}  // namespace ZelvoGames
