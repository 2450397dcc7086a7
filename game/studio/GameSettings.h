// A numeric game setting by name. Rows of the table GameSettings.
#pragma once
#include <string>

#include "game/studio/DbTable.h"

namespace ZelvoGames {

class GameSettings : public DbTable {
 public:
  std::string idName;
  float value = 0.0f;

  static const DbSchema& Schema();
  const DbSchema& schema() const override { return Schema(); }
};

}  // namespace ZelvoGames
