// The game database object's manager: it opens the working copy on the first operation, not on creation.
#pragma once
#include "game/studio/SQLManager.h"

namespace ZelvoGames {

class CustomSQLManager : public SQLManager {
  ENGINE_COMPONENT(CustomSQLManager, SQLManager)
 public:
  // Nothing at creation: the database component may first replace the working file.
  void Awake() override {}
};

}  // namespace ZelvoGames
