// A boss level's view: a LevelView whose start also shows the boss-level banner.
#pragma once
#include <string>

#include "game/flow/LevelView.h"

class BossLevelView : public LevelView {
  ENGINE_COMPONENT(BossLevelView, LevelView)
 public:
  std::string bossLoot;  // carried by the level data; nothing reads it

  void Start() override;
};
