// One chest screen of the prize sequence: comma-separated prize lists, before and after the loop. Rows of the table Prize.
#pragma once
#include <string>

#include "game/studio/DbTable.h"

namespace ZelvoGames {

class Prize : public DbTable {
 public:
  std::string prizeContent;
  std::string prizeContentAfterLoop;

  static const DbSchema& Schema();
  const DbSchema& schema() const override { return Schema(); }
};

}  // namespace ZelvoGames
