// The aerial enemy: hovers, dormant, until the monster comes within its detection radius; then it wanders to
// its waypoints and chases the monster by turns of 4 s, and every spawning period squashes and drops a pair of
// minions, never more than maxEnemies alive at once.
#pragma once
#include <vector>

#include "game/enemies/StickmanEnemy.h"

namespace engine {
class ParticleSystem;
}

// API
//   StartSpawning()   one more spawning routine (for event wiring)
// Without waypoints it chases the monster all the time (the wandering turns are skipped) and logs a warning.
class StickmanEnemyAerial : public StickmanEnemy {
  ENGINE_COMPONENT(StickmanEnemyAerial, StickmanEnemy)
 public:
  static constexpr float kPhaseSeconds = 4.f;
  static constexpr float kUnsquashSeconds = 0.1f;

  engine::Ref<engine::GameObject> enemyPrefab;
  float spawningEnemyPeriod = 5.f;
  engine::Vector3 spawningOffset = engine::Vector3(0.8f, 0.f, 0.f);
  float loadingTime = 0.6f;
  float squashLoadingScale = 0.3f;
  engine::Ref<engine::ParticleSystem> spawningParticles;
  std::vector<engine::Vector3> waypoints;
  int currentWaypointIndex = 0;
  bool wanderingPhase = true;
  bool playerFollowPhase = false;
  float detectionRadius = 6.f;
  bool enemyActivated = false;
  int maxEnemies = 5;
  int currentEnemies = 0;

  void StartSpawning();

 protected:
  void Update() override;

 private:
  engine::Routine Waypoints();
  engine::Routine Spawning();
  void SpawnMinion(const engine::Vector3& at);
};
