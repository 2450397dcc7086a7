// The jumper: crouches and leaps at the monster in one arc, at most maxJumpDistance at a time, stomping where it
// lands; it jumps again as soon as it is back on the ground with the monster still within its detection radius.
#pragma once
#include "game/enemies/StickmanEnemy.h"

// A landing point off the navigation mesh is moved to the nearest point of the mesh (a leap never strands the
// jumper in a wall or off the arena); with no mesh near, it lands where it aimed.
class StickmanEnemyJumper : public StickmanEnemy {
  ENGINE_COMPONENT(StickmanEnemyJumper, StickmanEnemy)
 public:
  static constexpr float kReadySeconds = 1.f;

  float jumpingForce = 13.f;
  float randomDelayMax = 1.f;
  engine::Ref<engine::GameObject> jumpParticles;
  engine::Ref<engine::Transform> jumpParticlesPosition;
  float loadingTime = 0.7f;
  float jumpingTime = 0.8f;
  float detectionRadius = 8.f;
  float maxJumpDistance = 3.f;
  float enemySquashSize = 0.0748089f;
  engine::SceneEvent<> OnJumperStomp;
  bool jumpingEnabled = true;
  engine::Vector3 markedPosition;
  bool jumping = false;
  bool flying = false;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine EnableJumpingLater();
  engine::Routine Jump();
};
