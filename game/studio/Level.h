// A level name. Rows of the table Level.
#pragma once
#include <string>

#include "game/studio/DbTable.h"

namespace ZelvoGames {

class Level : public DbTable {
 public:
  std::string name;

  static const DbSchema& Schema();
  const DbSchema& schema() const override { return Schema(); }
};

}  // namespace ZelvoGames
