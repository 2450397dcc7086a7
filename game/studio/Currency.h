// A currency balance; the first row is the one carried across a database update. Rows of the table Currency.
#pragma once
#include <string>

#include "game/studio/DbTable.h"

namespace ZelvoGames {

class Currency : public DbTable {
 public:
  std::string code;
  int amount = 0;

  static const DbSchema& Schema();
  const DbSchema& schema() const override { return Schema(); }
};

}  // namespace ZelvoGames
