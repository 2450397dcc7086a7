// A named easing configuration: a speed increment and a minimum filling time. Rows of the table EaseConfig.
#pragma once
#include <string>

#include "game/studio/DbTable.h"

namespace ZelvoGames {

class EaseConfig : public DbTable {
 public:
  std::string name;
  float modSpeedIncrement = 0.0f;
  float minFillingTime = 0.0f;

  static const DbSchema& Schema();
  const DbSchema& schema() const override { return Schema(); }
};

}  // namespace ZelvoGames
