/*
 * Ties the columns of the LocalizedText table to the record's fields, so that SqlDatabase can fill
 * rows by column name and build its INSERT and UPDATE statements from the same list.
 */
#include "game/studio/LocalizedText.h"

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

const DbSchema& LocalizedText::Schema() {
  // Built on the first call and then shared by later ones. The id is not listed because
  // SqlDatabase handles it apart from the columns.
  static const DbSchema schema{"LocalizedText",
                               {
                                 Column("key", &LocalizedText::key),
                                 Column("es", &LocalizedText::es),
                                 Column("en", &LocalizedText::en),
                                 Column("zhs", &LocalizedText::zhs),
                                 Column("fr", &LocalizedText::fr),
                                 Column("de", &LocalizedText::de),
                                 Column("ja", &LocalizedText::ja),
                                 Column("pt", &LocalizedText::pt),
                                 Column("ru", &LocalizedText::ru),
                                 Column("it", &LocalizedText::it),
                                 Column("cat", &LocalizedText::cat),
                                 Column("zhh", &LocalizedText::zhh),
                               }};
  return schema;
}

}  // namespace ZelvoGames
