/*
 * Ties the table's columns to the record's fields through a schema built once, and splits the
 * stored list of bought decorations into separate names.
 */
#include "game/studio/DB_Collectable.h"

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

const DbSchema& DB_Collectable::Schema() {
  static const DbSchema schema{"DB_Collectable",
                               {
                                   Column("type", &DB_Collectable::type),
                                   Column("tankTittle", &DB_Collectable::tankTittle),
                                   Column("waterMaterial", &DB_Collectable::waterMaterial),
                                   Column("decorationStones", &DB_Collectable::decorationStones),
                                   Column("decorationPlants", &DB_Collectable::decorationPlants),
                                   Column("decorationObject", &DB_Collectable::decorationObject),
                                   Column("containingFishes", &DB_Collectable::containingFishes),
                                   Column("boughtDecoration", &DB_Collectable::boughtDecoration),
                                   Column("isUnlocked", &DB_Collectable::isUnlocked),
                               }};
  return schema;
}

std::optional<std::vector<std::string>> DB_Collectable::GetBoughtItems() const {
  // Without this test an empty text would give a list holding one empty name.
  if (boughtDecoration.empty()) return std::nullopt;
  std::vector<std::string> items;
  std::string::size_type from = 0;
  while (true) {
    const auto at = boughtDecoration.find(';', from);
    // Empty pieces are kept: "a;b;" gives "a", "b" and "". Names are not trimmed either.
    items.push_back(boughtDecoration.substr(from, at == std::string::npos ? std::string::npos : at - from));
    // The last name has no separator after it, so the loop ends only after that name has been
    // added.
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return items;
}

}  // namespace ZelvoGames
