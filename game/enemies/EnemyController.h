// The enemy side of a level's timeline: the live enemies others search, the timed wave sequence that reveals
// the pre-spawned enemies wave by wave, death bookkeeping, and the win when the last wave is out and no enemy
// is left.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class StickmanEnemy;
class EnemyWaveGUIController;

// API
//   static get()                             the scene's enemy controller, found on first use
//   OnEnemyDie(enemy)                        kill count, out of the live list, count down, maybe the win
//   KillAllEnemies()                         every live enemy dies, again each frame until the list is empty
//   static GetClosestEnemy(from, range)      the nearest live enemy within range + its extraRadius, if visible
//   SpawnEnemies(wave)                       reveals the spawn points of that wave
//   StartEnemyWaves() / SpawnNextWave()      kept for level triggers; the timed sequence drives the waves
class EnemyController : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyController, engine::Behaviour)
 public:
  static constexpr float kKillAllDamage = 10000.f;

  static EnemyController* get();

  std::vector<engine::Ref<StickmanEnemy>> currentEnemyStickmans;
  engine::Event<StickmanEnemy*> onStickmanDie;
  engine::Ref<EnemyWaveGUIController> enemyWaveGUIController;  // empty: the HUD's, else the first in the scenes
  bool wavesFinished = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnEnemyDie(StickmanEnemy* stickMan);
  void KillAllEnemies();
  static StickmanEnemy* GetClosestEnemy(engine::Transform* currentTransform, float attackRange);
  void SpawnEnemies(int enemyWave);
  void StartEnemyWaves();
  void SpawnNextWave() {}

  // Adds an enemy to the live list unless it is there already.
  void AddEnemy(StickmanEnemy* enemy);
  bool HasEnemy(const StickmanEnemy* enemy) const;
  // The live enemies still alive, in list order.
  std::vector<StickmanEnemy*> LiveEnemies() const;

 private:
  engine::Subscription onDie_, onGameStart_, onKillAll_, onTimeFinished_;
  bool waveFinished_ = false;
  engine::Routine WaveSequence();
  engine::Routine KillAllEnemiesAgainAndAgain();
  engine::Routine WaitZero();
};
