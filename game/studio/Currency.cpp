/*
 * Ties the code and amount columns to their fields through one schema, built on the first call and
 * shared by all rows.
 */
#include "game/studio/Currency.h"

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

const DbSchema& Currency::Schema() {
  static const DbSchema schema{"Currency",
                               {
                                 Column("code", &Currency::code),
                                 Column("amount", &Currency::amount),
                               }};
  return schema;
}

}  // namespace ZelvoGames
