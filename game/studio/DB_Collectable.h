// A collectable of the studio library's collection model (table DB_Collectable).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/studio/DbTable.h"

namespace ZelvoGames {

class DB_Collectable : public DbTable {
 public:
  std::string type;
  std::string tankTittle;
  std::string waterMaterial;
  std::string decorationStones;
  std::string decorationPlants;
  std::string decorationObject;
  std::string containingFishes;
  std::string boughtDecoration;  // item names separated by ";"
  bool isUnlocked = false;

  // The bought decoration names; none when boughtDecoration is empty.
  std::optional<std::vector<std::string>> GetBoughtItems() const;

  static const DbSchema& Schema();
  const DbSchema& schema() const override { return Schema(); }
};

}  // namespace ZelvoGames
