// One item of the keep-or-lose sequence, by shop item name. Rows of the table ProgressionUnlock.
#pragma once
#include <string>

#include "game/studio/DbTable.h"

namespace ZelvoGames {

class ProgressionUnlock : public DbTable {
 public:
  std::string itemName;

  static const DbSchema& Schema();
  const DbSchema& schema() const override { return Schema(); }
};

}  // namespace ZelvoGames
