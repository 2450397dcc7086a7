// A random box: a crate that, when it breaks, drops one thing drawn at random from its possible contents
// (nothing when the list is empty) instead of a fan of coins, without score or death effects.
#pragma once
#include <vector>

#include "game/rewards/CrateController.h"

class RandomBoxController : public CrateController {
  ENGINE_COMPONENT(RandomBoxController, CrateController)
 public:
  std::vector<engine::Ref<engine::GameObject>> posibleContent;

  void EndSequence(float delay) override;

 private:
  engine::Routine DropAfter(float delay);
};
