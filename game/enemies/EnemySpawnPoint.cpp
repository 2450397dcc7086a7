#include "game/enemies/EnemySpawnPoint.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyLinks.h"
#include "game/enemies/EnemyTweenAnimation.h"
#include "game/enemies/StickmanEnemy.h"

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(EnemySpawnPoint) {
  f.Field("enemyGroups", &EnemySpawnPoint::enemyGroups)
      .Field("lateralOffset", &EnemySpawnPoint::lateralOffset)
      .Field("frontalOffset", &EnemySpawnPoint::frontalOffset)
      .Field("waveType", &EnemySpawnPoint::waveType)
      .Method("SpawnWave", &EnemySpawnPoint::SpawnWave)
      .Method("ActivateWave", &EnemySpawnPoint::ActivateWave);
}

void EnemySpawnPoint::Awake() { PlanRows(); }

void EnemySpawnPoint::OnEnable() {
  if (!spawnRequested_) return;
  spawnRequested_ = false;
  StartRoutine(PreSpawn());
}

void EnemySpawnPoint::Update() {
  if (!alreadySpawned) PlanRows();
}

void EnemySpawnPoint::PlanRows() {
  enemyPositions.clear();
  enemyList.clear();
  const engine::Transform* t = transform();
  const Vector3 p = t->position();
  const Vector3 right = t->right();
  const Vector3 forward = t->forward();
  for (size_t g = 0; g < enemyGroups.size(); ++g) {
    const EnemyGroup& group = enemyGroups[g];
    const int n = group.enemyCount;
    const Vector3 centre = p + forward * (static_cast<float>(g) * frontalOffset);
    // Centred on the forward line: the first stands on the right, each next one lateralOffset further left.
    const Vector3 first = centre + right * (static_cast<float>(n - 1) * 0.5f * lateralOffset);
    for (int i = 0; i < n; ++i) {
      enemyPositions.push_back(first - right * (static_cast<float>(i) * lateralOffset));
      enemyList.push_back(group.enemyType);
    }
  }
}

void EnemySpawnPoint::SpawnWave() {
  engine::Debug::Log("Pre-spawning wave");
  spawnedEnemyList.clear();
  if (isActiveAndEnabled()) {
    StartRoutine(PreSpawn());
  } else {
    spawnRequested_ = true;  // started once the point runs
  }
}

engine::Routine EnemySpawnPoint::PreSpawn() {
  co_await engine::Wait::NextFrame();
  // The plan is rebuilt every frame until the last one is made; read it afresh at every step.
  for (size_t k = 0; k < enemyPositions.size(); ++k) {
    co_await engine::Wait::NextFrame();
    if (k < enemyPositions.size()) CreateEnemy(k);
  }
  alreadySpawned = true;
}

void EnemySpawnPoint::CreateEnemy(size_t k) {
  StickmanEnemy* templateEnemy = k < enemyList.size() ? enemyList[k].get() : nullptr;
  if (!templateEnemy) {
    engine::Debug::LogWarning("EnemySpawnPoint " + gameObject()->name() + ": row placement " + std::to_string(k) +
                              " has no enemy template");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(templateEnemy->gameObject(), enemyPositions[k], Quaternion::identity());
  if (!copy) return;
  // Faces the world's -z whatever the spawn point's orientation.
  copy->transform()->setRotation(Quaternion::AngleAxis(180.f, Vector3::up()) * copy->transform()->rotation());
  auto* enemy = copy->GetComponent<StickmanEnemy>();
  if (!enemy) {
    engine::Debug::LogWarning("EnemySpawnPoint " + gameObject()->name() + ": template " + templateEnemy->gameObject()->name() +
                              " lost its StickmanEnemy");
    return;
  }
  if (EnemyController* controller = EnemyController::get()) controller->AddEnemy(enemy);
  if (revealed_) {
    // The wave is out already: this late one joins it instead of staying hidden (and counted) for ever.
    spawnedEnemyList.emplace_back(enemy);
    Reveal(enemy);
    return;
  }
  copy->SetActive(false);
  spawnedEnemyList.emplace_back(enemy);
}

void EnemySpawnPoint::ActivateWave() {
  revealed_ = true;
  const auto hidden = spawnedEnemyList;  // revealing may destroy nothing, but enemies can die meanwhile
  for (const Ref<StickmanEnemy>& e : hidden)
    if (StickmanEnemy* enemy = e.get()) Reveal(enemy);
}

void EnemySpawnPoint::Reveal(StickmanEnemy* enemy) {
  engine::GameObject* go = enemy->gameObject();
  go->SetActive(true);
  Ref<engine::GameObject> object(go);
  // A zero relative offset: the size stays, the tween only times the configured show-up animation.
  engine::Tweens::Scale(go->transform(), Vector3::zero(), kRevealSeconds)
      .SetRelative()
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([object] {
        if (auto* o = object.get())
          if (auto* anim = o->GetComponent<EnemyTweenAnimation>()) anim->Play();
      });
  EnemyLinks::get().makeSpawnEffect.Invoke(go->transform()->position());
  if (CharacterManager* cm = CharacterManager::get())
    if (StickmanDefender* defender = cm->currentGroundDefender.get()) enemy->target = defender->gameObject();
}
