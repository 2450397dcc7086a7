// One full frame of a level with N live enemies chasing the monster (target: 300 enemies at most 4 ms on one
// core): every enemy's step, the crowd of their agents, the physics step with contacts, tweens. Enemies are the
// shipped plain template, placed in rows on a 40 x 60 arena around a monster that stands still.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/StickmanEnemy.h"
#include "tests/support/EnemyFloor.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;  // one physics step per frame

struct Level : HeadlessWorld {
  explicit Level(int enemies) {
    LoadEmptyScene("Bench");
    EnemyFloor::Create({40, 1, 60});

    GameObject* m = GameObject::Create("Monster");
    m->SetActive(false);
    auto* body = m->AddComponent<Rigidbody>();
    body->isKinematic = true;
    auto* mb = m->AddComponent<BoxCollider>();
    mb->size = {0.6f, 1.f, 0.6f};
    mb->center = {0, 0.5f, 0};
    auto* monster = m->AddComponent<StickmanDefender>();
    monster->health = 1e9f;
    monster->repelForce = 0.f;
    m->SetActive(true);
    GameObject::Create("CharacterManager")->AddComponent<CharacterManager>()->currentGroundDefender = monster;
    GameObject::Create("EnemyController")->AddComponent<EnemyController>();

    GameObject* plain = Resources::LoadTemplate("prefabs/enemies/Stickman");
    const int perRow = 25;
    for (int i = 0; i < enemies; ++i) {
      const int row = i / perRow, col = i % perRow;
      const float side = (row % 2 == 0) ? 1.f : -1.f;  // rows north and south of the monster
      Vector3 at{-18.f + col * 1.5f, 0, side * (8.f + (row / 2) * 1.2f)};
      Instantiate(plain, at, Quaternion::identity());
    }
    for (int i = 0; i < 30; ++i) rt->Step(kStep);  // everything started, the crowd walking
  }
};

void BM_LevelFrameWithChasingEnemies(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (auto _ : state) level.rt->Step(kStep);
  state.counters["live"] = static_cast<double>(EnemyController::get()->LiveEnemies().size());
}
BENCHMARK(BM_LevelFrameWithChasingEnemies)->Arg(50)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
