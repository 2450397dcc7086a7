// A remote-overridable setting by name, its value as text. Rows of the table RSettings.
#pragma once
#include <string>
#include <vector>

#include "game/studio/DbTable.h"

namespace ZelvoGames {

class RSettings : public DbTable {
 public:
  std::string name;
  std::string value;
  std::vector<std::string> options;  // not a column

  static const DbSchema& Schema();
  const DbSchema& schema() const override { return Schema(); }
};

}  // namespace ZelvoGames
