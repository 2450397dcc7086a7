// One text by key, one column per language code. Rows of the table LocalizedText.
#pragma once
#include <string>

#include "game/studio/DbTable.h"

namespace ZelvoGames {

class LocalizedText : public DbTable {
 public:
  std::string key;
  std::string es;
  std::string en;
  std::string zhs;
  std::string fr;
  std::string de;
  std::string ja;
  std::string pt;
  std::string ru;
  std::string it;
  std::string cat;
  std::string zhh;

  static const DbSchema& Schema();
  const DbSchema& schema() const override { return Schema(); }
};

}  // namespace ZelvoGames
