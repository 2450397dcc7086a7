/*
 * Maps name and value to the RSettings table; options has no column here, so database reads and
 * writes leave it alone.
 */
#include "game/studio/RSettings.h"

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

const DbSchema& RSettings::Schema() {
  static const DbSchema schema{"RSettings",
                               {
                                 Column("name", &RSettings::name),
                                 Column("value", &RSettings::value),
                               }};
  return schema;
}

}  // namespace ZelvoGames
