// A boss level's view: a LevelView whose start also shows the boss-level banner.
#pragma once
#include <string>

#include "game/flow/LevelView.h"

class BossLevelView : public LevelView {
  ENGINE_COMPONENT(BossLevelView, LevelView)
 public:
  std::string bossLoot;  // the boss loot screen's loot: empty none, a whole number coins, other text the weapon

  void Start() override;
};
