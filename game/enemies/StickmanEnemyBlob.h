// The blob: walks and hits like the plain enemy, and when it dies splits into two smaller blobs, which split
// in turn while steps remain (two steps: one blob, then two, then four).
#pragma once
#include "game/enemies/StickmanEnemy.h"

// API
//   MultiplyHimself()   two children of childEnemies at +/- the right axis x spawningOffset, scaled down by
//                       decreaseScale, one step fewer; nothing once split or at step 0
// The children are created inside the death event, before the parent's death is counted, so the live count
// never touches 0 between generations and the level is won only when the last half dies.
class StickmanEnemyBlob : public StickmanEnemy {
  ENGINE_COMPONENT(StickmanEnemyBlob, StickmanEnemy)
 public:
  engine::Ref<engine::GameObject> childEnemies;
  float decreaseScale = 0.3f;
  float spawningOffset = 0.5f;
  engine::Ref<engine::GameObject> multiplyParticles;
  bool alreadyMultiplied = false;
  int currentBlobStep = 2;

  void MultiplyHimself();

 protected:
  void OnEnable() override;

 private:
  engine::Subscription onDeath_;
};
