/*
 * Runs the flying enemy in place of the plain per-frame step, so the base activation radius and
 * dash play no part. Once the target is near, the step starts two endless routines: one flips
 * between wandering and chasing, the other spawns minions. The step reads the phase and waypoint
 * index the first routine writes, and currentEnemies links the second to the death callbacks of
 * its minions.
 */
#include "game/enemies/StickmanEnemyAerial.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(StickmanEnemyAerial) {
  f.Field("enemyPrefab", &StickmanEnemyAerial::enemyPrefab)
      .Field("spawningEnemyPeriod", &StickmanEnemyAerial::spawningEnemyPeriod)
      .Field("spawningOffset", &StickmanEnemyAerial::spawningOffset)
      .Field("loadingTime", &StickmanEnemyAerial::loadingTime)
      .Field("squashLoadingScale", &StickmanEnemyAerial::squashLoadingScale)
      .Field("spawningParticles", &StickmanEnemyAerial::spawningParticles)
      .Field("waypoints", &StickmanEnemyAerial::waypoints)
      .Field("detectionRadius", &StickmanEnemyAerial::detectionRadius)
      .Field("maxEnemies", &StickmanEnemyAerial::maxEnemies)
      .Method("StartSpawning", &StickmanEnemyAerial::StartSpawning);
}

void StickmanEnemyAerial::Update() {
  if (!enemyActivated) {
    if (target && DistanceToTarget() < detectionRadius) {
      enemyActivated = true;
      // MoveTowardsTarget sets no destination without this base flag, so both flags have to be set
      // together.
      baseEnemyBehaviourActivated = true;
      if (waypoints.empty())
        engine::Debug::LogWarning("StickmanEnemyAerial " + gameObject()->name() + " has no waypoints: it only chases");
      // Reached once, because enemyActivated is already set; each further call to StartSpawning
      // adds another loop beside this one.
      StartSpawning();
      StartRoutine(Waypoints());
    }
    if (!enemyActivated) {
      LookToTarget();
      return;
    }
  }
  engine::NavMeshAgent* agent = navMeshAgent.get();
  if (wanderingPhase && !waypoints.empty()) {
    // Wandering bypasses MoveTowardsTarget, so the agent and hurt checks are repeated here.
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh() && !hurtSequence)
      agent->SetDestination(waypoints[static_cast<size_t>(currentWaypointIndex) % waypoints.size()]);
  } else {
    MoveTowardsTarget();
  }
  // Runs after either kind of movement, so the enemy faces the monster even while flying to a
  // waypoint.
  LookToTarget();
}

engine::Routine StickmanEnemyAerial::Waypoints() {
  for (;;) {
    co_await engine::Wait::Seconds(kPhaseSeconds);
    if (waypoints.empty()) continue;
    // The index moves on as a wandering turn ends. With three points the order is 0, chase, 1,
    // chase, 2, chase, then 0 again.
    if (wanderingPhase) currentWaypointIndex = (currentWaypointIndex + 1) % static_cast<int>(waypoints.size());
    wanderingPhase = !wanderingPhase;
    playerFollowPhase = !wanderingPhase;
  }
}

void StickmanEnemyAerial::StartSpawning() { StartRoutine(Spawning()); }

engine::Routine StickmanEnemyAerial::Spawning() {
  for (;;) {
    co_await engine::Wait::Seconds(spawningEnemyPeriod);
    // When full, it waits a whole period before looking again and skips the squash too.
    if (currentEnemies >= maxEnemies) continue;
    // Read before the squash tween starts, as it is the height to return to.
    const float restY = transform()->localScale().y;
    engine::Tweens::ScaleY(transform(), squashLoadingScale, loadingTime).SetEase(engine::Ease::InOutQuad);
    co_await engine::Wait::Seconds(loadingTime);
    engine::Tweens::ScaleY(transform(), restY, kUnsquashSeconds).SetEase(engine::Ease::InOutSine);
    if (spawningParticles) spawningParticles->Play();
    const Vector3 own = transform()->position();
    // The limit is checked before each minion, since the first may fill it: with 4 of 5 alive,
    // only this one appears. Deaths during the squash may also have made room.
    if (currentEnemies < maxEnemies) SpawnMinion(own + spawningOffset);
    if (currentEnemies < maxEnemies) SpawnMinion(own - spawningOffset);
  }
}

void StickmanEnemyAerial::SpawnMinion(const Vector3& at) {
  if (!enemyPrefab) return;
  engine::GameObject* copy = engine::Instantiate(enemyPrefab.get(), at, engine::Quaternion::identity());
  if (!copy) return;
  copy->SetActive(true);
  // Paired with the decrement in the death callback, which frees the place for a later drop.
  ++currentEnemies;
  auto* minion = copy->GetComponent<StickmanEnemy>();
  if (!minion) return;
  engine::Ref<StickmanEnemyAerial> self(this);
  // Kept for the minion's life (a minion dies once); the aerial enemy may be gone by then.
  minion->OnStickmanDeath.Subscribe([self] {
    if (auto* s = self.get()) --s->currentEnemies;
  }).Release();
}
