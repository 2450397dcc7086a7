/*
 * Maps the two text columns of the Prize table to the record; the comma-separated lists pass
 * through as plain strings, unsplit.
 */
#include "game/studio/Prize.h"

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

const DbSchema& Prize::Schema() {
  static const DbSchema schema{"Prize",
                               {
                                 Column("prizeContent", &Prize::prizeContent),
                                 Column("prizeContentAfterLoop", &Prize::prizeContentAfterLoop),
                               }};
  return schema;
}

}  // namespace ZelvoGames
