/*
 * Runs the level's enemy waves and decides when the fight is won. The game start event launches
 * WaveSequence, which waits out the level's times and activates the spawn points of each wave.
 * Enemies enter the list through AddEnemy and leave it through OnEnemyDie, which also lowers the
 * shared total. The level can end only when a death brings that total to zero after wavesFinished
 * is set, so both the count and the flag must be kept right.
 */
#include "game/enemies/EnemyController.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneSingleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/combat/CombatLinks.h"
#include "game/enemies/EnemyLinks.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/enemies/EnemyWaveGUIController.h"
#include "game/enemies/StickmanEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/flow/LevelView.h"
#include "game/ui/UIManager.h"

using engine::Ref;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(EnemyController) {
  f.Field("enemyWaveGUIController", &EnemyController::enemyWaveGUIController)
      .Method("KillAllEnemies", &EnemyController::KillAllEnemies)
      .Method("SpawnEnemies", &EnemyController::SpawnEnemies)
      .Method("StartEnemyWaves", &EnemyController::StartEnemyWaves)
      .Method("SpawnNextWave", &EnemyController::SpawnNextWave);
}

EnemyController* EnemyController::get() {
  return engine::SceneSingleton<EnemyController>::Get();
}

void EnemyController::Awake() { engine::SceneSingleton<EnemyController>::Set(this); }

void EnemyController::Start() {
  currentEnemyStickmans.clear();
  onDie_ = onStickmanDie.Subscribe([this](StickmanEnemy* e) { OnEnemyDie(e); });
  // The HUD's display; without a HUD, the first display in the scenes.
  if (!enemyWaveGUIController)
    if (UIManager* ui = UIManager::get()) enemyWaveGUIController = ui->enemyWaveGUIController;
  if (!enemyWaveGUIController) enemyWaveGUIController = engine::GameObject::FindObjectOfType<EnemyWaveGUIController>(true);
  if (GameManager* gm = GameManager::get()) {
    // The waves wait for this event, so their times count from the start of the game and not from
    // the load of the scene.
    onGameStart_ = gm->OnGameStart.Subscribe([this] { StartRoutine(WaveSequence()); });
  } else {
    engine::Debug::LogWarning("EnemyController: no GameManager; the waves never start");
  }
  // The total lives outside this controller, so a count left from an earlier level could otherwise
  // carry over and delay the win.
  StickmanEnemy::totalEnemies() = 0;

  onKillAll_ = LevelLoopLinks::get().killAllEnemies.Subscribe([this] { KillAllEnemies(); });
  // The controller is looked up on each call instead of being captured, so the link holds no
  // pointer to this object. Without a controller the answer is an empty list.
  CombatLinks::get().liveEnemies = [] {
    std::vector<Stickman*> out;
    if (EnemyController* c = EnemyController::get())
      for (StickmanEnemy* e : c->LiveEnemies()) out.push_back(e);
    return out;
  };
}

void EnemyController::OnDestroy() {
  engine::SceneSingleton<EnemyController>::Clear(this);
}

void EnemyController::AddEnemy(StickmanEnemy* enemy) {
  // Null is refused before the search because HasEnemy compares raw pointers, and null would match
  // an entry whose enemy is gone. The search keeps an enemy that registers twice from being listed
  // twice.
  if (!enemy || HasEnemy(enemy)) return;
  currentEnemyStickmans.emplace_back(enemy);
}

bool EnemyController::HasEnemy(const StickmanEnemy* enemy) const {
  return std::any_of(currentEnemyStickmans.begin(), currentEnemyStickmans.end(),
                     [enemy](const Ref<StickmanEnemy>& r) { return r.get() == enemy; });
}

// Skips entries whose enemy no longer exists and returns a separate list, so callers can loop over
// it while deaths change the original.
std::vector<StickmanEnemy*> EnemyController::LiveEnemies() const {
  std::vector<StickmanEnemy*> out;
  out.reserve(currentEnemyStickmans.size());
  for (const auto& r : currentEnemyStickmans)
    if (StickmanEnemy* e = r.get()) out.push_back(e);
  return out;
}

// Each time counts from the wave before it: with times 5 and 10, wave 0 comes after at least 5
// seconds and wave 1 at least 10 seconds later. With no times the loop is skipped and the waves
// count as finished at once.
engine::Routine EnemyController::WaveSequence() {
  wavesFinished = false;
  std::vector<int> times;
  if (LevelView* level = GameManager::Level()) times = level->enemyWavesTime;
  const int n = static_cast<int>(times.size());
  waveFinished_ = false;
  // Held as a Ref across the waits, because the display may be destroyed while the routine sleeps;
  // it is looked up again before each use.
  Ref<EnemyWaveGUIController> display = enemyWaveGUIController;
  if (display) {
    onTimeFinished_ = display->OnTimeFinished.Subscribe([this] { waveFinished_ = true; });
  } else if (n > 0) {
    engine::Debug::LogWarning("EnemyController: no wave display; waves follow their times alone");
  }
  // Without a display (or once it is gone) nothing reports the countdown's end: the timed wait alone counts.
  auto countdownOver = [this, display] { return waveFinished_ || !display; };
  for (int i = 0; i < n; ++i) {
    const int seconds = times[static_cast<size_t>(i)];
    // The last argument is true only for the final wave.
    if (auto* d = display.get()) d->StartWatch(static_cast<float>(seconds), i, i == n - 1);
    co_await engine::Wait::Seconds(static_cast<float>(seconds));
    co_await engine::Wait::Until(countdownOver);
    // A level already decided spawns no more waves and restarts no countdown behind the results.
    if (GameManager* gm = GameManager::get(); gm && gm->currentState == GameState::Results) break;
    SpawnEnemies(i);
  }
  if (auto* d = display.get()) d->HideWaveIncoming();
  // Follows the last spawn without a wait between, so a death on a later frame already sees the
  // flag. It is also set when the loop stops early at the results.
  wavesFinished = true;
}

void EnemyController::SpawnEnemies(int enemyWave) {
  // Several points may share a wave number, and all that match are activated. A number that no
  // point has spawns nothing.
  for (EnemySpawnPoint* point : engine::GameObject::FindObjectsOfType<EnemySpawnPoint>())
    if (point->waveType == enemyWave) point->ActivateWave();
}

// Counts the kill, drops the enemy from the list and then checks for the win. The check runs only
// on a death, so the order matters: the total must be lowered before it is compared.
void EnemyController::OnEnemyDie(StickmanEnemy* stickMan) {
  EnemyLinks::get().addKillCount.Invoke();
  currentEnemyStickmans.erase(std::remove_if(currentEnemyStickmans.begin(), currentEnemyStickmans.end(),
                                             [stickMan](const Ref<StickmanEnemy>& r) { return r.get() == stickMan; }),
                              currentEnemyStickmans.end());
  int& total = StickmanEnemy::totalEnemies();
  total -= 1;
  engine::Debug::Log("Stickman enemies: " + std::to_string(total));
  // Between waves the total may reach 0 while more enemies are still to come; the flag keeps that
  // from ending the level.
  if (total > 0 || !wavesFinished) return;
  GameManager* gm = GameManager::get();
  // Keeps a late death from ending the game twice or cutting into boss loot that has already
  // begun.
  if (!gm || gm->gameEnded || gm->bossLootStarted) return;
  // A boss level hands its last enemy to the boss loot, which ends the level itself.
  if (LevelView* level = gm->currentLevel(); level && level->OnAllEnemiesDead.listenerCount() > 0)
    level->OnAllEnemiesDead.Invoke();
  else
    gm->EndGame(true);
}

// Strikes everyone now, then leaves a routine to repeat the blow each frame until the list is
// empty. Enemies that survive a hit or join in the meantime are caught on a later pass.
void EnemyController::KillAllEnemies() {
  for (StickmanEnemy* e : LiveEnemies()) e->DecreaseHealth(kKillAllDamage);
  StartRoutine(KillAllEnemiesAgainAndAgain());
}

engine::Routine EnemyController::KillAllEnemiesAgainAndAgain() {
  co_await engine::Wait::NextFrame();
  for (;;) {
    // Deaths leave the list during the pass: work on a copy.
    std::vector<StickmanEnemy*> alive = LiveEnemies();
    if (alive.empty()) co_return;
    for (StickmanEnemy* e : alive) e->DecreaseHealth(kKillAllDamage);
    co_await engine::Wait::NextFrame();
  }
}

// Finds the nearest listed enemy by distance to its position, then tests only that one for reach.
// Returns null without a controller, a transform or enemies, or when the nearest is too far or
// inactive.
StickmanEnemy* EnemyController::GetClosestEnemy(engine::Transform* currentTransform, float attackRange) {
  EnemyController* controller = get();
  if (!controller || !currentTransform) return nullptr;
  std::vector<StickmanEnemy*> list = controller->LiveEnemies();
  if (list.empty()) return nullptr;
  const Vector3 from = currentTransform->position();
  auto distance = [&from](const StickmanEnemy* e) { return Vector3::Distance(from, e->transform()->position()); };
  std::vector<StickmanEnemy*> sorted = list;
  // A stable sort, so of two enemies equally far away the one listed first is chosen.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&distance](const StickmanEnemy* a, const StickmanEnemy* b) { return distance(a) < distance(b); });
  StickmanEnemy* candidate = sorted.front();
  float best = distance(candidate);
  // The enemy's own radius extends the reach: with a range of 2 and an extraRadius of 0.5, one at
  // 2.4 is accepted and one at 2.6 is not. A wider enemy farther away is not tried instead.
  if (best > candidate->extraRadius + attackRange) return nullptr;
  for (StickmanEnemy* e : list) {
    const float d = distance(e);
    if (d < best) {
      best = d;
      candidate = e;
    }
  }
  // A hidden candidate hides everything behind it as well.
  return candidate->gameObject()->activeInHierarchy() ? candidate : nullptr;
}

void EnemyController::StartEnemyWaves() { StartRoutine(WaitZero()); }

engine::Routine EnemyController::WaitZero() { co_await engine::Wait::Seconds(0.f); }
