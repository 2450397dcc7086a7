/*
 * Binds the record's members to the columns of its table. The schema is built on the first call
 * and shared afterwards; the text becomes TEXT, the floats REAL.
 */
#include "game/studio/EaseConfig.h"

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

const DbSchema& EaseConfig::Schema() {
  static const DbSchema schema{"EaseConfig",
                               {
                                 Column("name", &EaseConfig::name),
                                 Column("modSpeedIncrement", &EaseConfig::modSpeedIncrement),
                                 Column("minFillingTime", &EaseConfig::minFillingTime),
                               }};
  return schema;
}

}  // namespace ZelvoGames
