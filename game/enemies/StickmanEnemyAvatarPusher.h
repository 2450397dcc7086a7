// The pusher's animation driver: the pusher's charge, launch and stun fire their own triggers besides the
// walk, idle and attack ones.
#pragma once
#include "game/enemies/StickmanEnemyAvatar.h"

class StickmanEnemyAvatarPusher : public StickmanEnemyAvatar {
  ENGINE_COMPONENT(StickmanEnemyAvatarPusher, StickmanEnemyAvatar)
 public:
  std::string stunnedTrigger = "Stunned";
  std::string walkAttackTrigger = "WalkAttack";
  std::string loadingAttackTrigger = "LoadingAttack";

 protected:
  void Start() override;
};
