// One row of game state. Rows of the table CurrentState.
#pragma once
#include <string>

#include "game/studio/DbTable.h"

namespace ZelvoGames {

class CurrentState : public DbTable {
 public:
  int currentLevel = 0;

  static const DbSchema& Schema();
  const DbSchema& schema() const override { return Schema(); }
};

}  // namespace ZelvoGames
