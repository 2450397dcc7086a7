// Combat timings on one core, headless, on the shipped prefabs:
// (1) one frame with one physics step of the sent monster's movement and target search among 300 live enemies
//     (target 0.3 ms for the monster's work): the enemies stand idle in rings out of its reach, so each step
//     scans all of them and finds none, and the measure is the monster's; the same frame with the player
//     control switched off, and the player control's step alone, isolate that work from the rest of the frame;
// (2) 200 thrown pieces in flight among idle enemies inside four walls, with their contact handling (target
//     1 ms a step): every piece that hits or comes to rest is replaced by a new one between steps, so 200 stay
//     in flight; the same arena without pieces gives the floor to subtract.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/Projectile.h"
#include "game/combat/StickmanDefender.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/StickmanEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "tests/support/FightArena.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

constexpr float kCombatStep = 0.02f;  // exactly one physics step per frame
constexpr float kTwoPi = 6.2831853f;

// Counts physics steps, to show that every measured frame ran exactly one.
class CombatFixedStepCounter : public Behaviour {
 public:
  long steps = 0;
  void FixedUpdate() override { ++steps; }
};

// A headless runtime on the shipped content with what a game scene always has (a game manager with an empty
// level, the player control, the enemy controller), a ground, and the plain enemy template made idle (no chase)
// and hard to kill, so that the crowd stays where it was put for the whole run. The managers matter: their
// lookups search the whole scene when they are missing, which a level never pays.
struct CombatBenchWorld : HeadlessWorld {
  CombatFixedStepCounter* counter = nullptr;
  GameObject* enemyTemplate = nullptr;
  GameManager* game = nullptr;
  CharacterManager* control = nullptr;

  CombatBenchWorld() {
    LoadEmptyScene("CombatBench");
    counter = GameObject::Create("StepCounter")->AddComponent<CombatFixedStepCounter>();
    const FightArena arena = FightArena::Build({60, 1, 60});
    game = arena.game;
    control = arena.control;

    enemyTemplate = Resources::LoadTemplate("prefabs/enemies/Stickman");
    if (auto* e = enemyTemplate ? enemyTemplate->GetComponent<StickmanEnemy>() : nullptr) {
      e->movesTowardsTarget = false;
      e->health = 1e6f;
      e->repelForce = 0.f;  // hits still run the knock-back, without scattering the crowd
    } else {
      enemyTemplate = nullptr;
    }
  }
  ~CombatBenchWorld() { rt.reset(); }
  CombatBenchWorld(const CombatBenchWorld&) = delete;
  CombatBenchWorld& operator=(const CombatBenchWorld&) = delete;

  bool ok() const { return enemyTemplate != nullptr; }
  void Enemy(Vector3 at) { Instantiate(enemyTemplate, at, Quaternion::identity()); }
  void Wall(Vector3 at, Vector3 size) {
    GameObject* w = GameObject::Create("Wall");
    w->setLayer(LayerMask::NameToLayer("Obstacle"));
    w->transform()->setPosition(at);
    w->AddComponent<BoxCollider>()->size = size;
  }
};

// ---- (1) The monster's step among 300 live enemies ----

constexpr float kCircleSteps = 200.f;  // the joystick turns once every 200 steps: a circle of about 3.2 m radius

// The shipped monster sent by the player control, steered round a circle at the centre (movement and the
// search every step: move-and-shoot is on), enemies in rings from 8 m: beyond its 3.55 m reach all the way.
struct MonsterAmongEnemies : CombatBenchWorld {
  StickmanDefender* monster = nullptr;
  long frame = 0;

  explicit MonsterAmongEnemies(int enemies) {
    if (!ok()) return;
    GameObject* fighterTemplate = Resources::LoadTemplate("prefabs/combat/MonsterFighter");
    if (!fighterTemplate) return;
    GameObject* m = Instantiate(fighterTemplate, Vector3(3.2f, 0.45f, 0.f), Quaternion::identity());
    auto* d = m ? m->GetComponent<StickmanDefender>() : nullptr;
    if (!d) return;
    d->health = 1e6f;
    d->regeneratesHealth = false;
    d->canMoveAndShoot = true;

    const int perRing = 25;
    for (int i = 0; i < enemies; ++i) {
      const int ring = i / perRing, slot = i % perRing;
      const float r = 8.f + 0.8f * static_cast<float>(ring);
      const float a = kTwoPi * (static_cast<float>(slot) + 0.5f * static_cast<float>(ring % 2)) / perRing;
      Enemy({r * std::cos(a), 0.f, r * std::sin(a)});
    }

    control->currentGroundDefender = d;
    rt->Step(kCombatStep);  // everything awake and started
    control->SendCharacter(false);
    for (int i = 0; i < 50; ++i) Frame();  // the monster walking, the crowd settled on the ground
    monster = d;
  }

  // The joystick deflected along the circle for this frame.
  void Steer() {
    const float a = kTwoPi * static_cast<float>(frame++) / kCircleSteps;
    control->Move({-std::sin(a), std::cos(a)});
  }
  void Frame() {
    Steer();
    rt->Step(kCombatStep);
  }
  size_t LiveEnemies() const {
    auto& links = CombatLinks::get();
    return links.liveEnemies ? links.liveEnemies().size() : 0;
  }
};

void ReportMonster(benchmark::State& state, MonsterAmongEnemies& w, long stepsBefore, bool countSteps) {
  state.counters["live"] = static_cast<double>(w.LiveEnemies());
  if (countSteps)
    state.counters["fixedSteps/frame"] =
        static_cast<double>(w.counter->steps - stepsBefore) / static_cast<double>(state.iterations());
  state.counters["target"] = w.monster->state.currentTargetTransform ? 1.0 : 0.0;
}

// The whole frame with the monster walking and searching.
void BM_CombatMonsterStep(benchmark::State& state) {
  MonsterAmongEnemies w(static_cast<int>(state.range(0)));
  if (!w.monster) {
    state.SkipWithError("monster or enemy template missing");
    return;
  }
  const long before = w.counter->steps;
  for (auto _ : state) w.Frame();
  ReportMonster(state, w, before, true);
}
BENCHMARK(BM_CombatMonsterStep)->Arg(300)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same frame with the player control off: no movement, no search (the monster's body, animator and
// per-frame step still run). The difference to the above is the work the target is about.
void BM_CombatMonsterStepControlOff(benchmark::State& state) {
  MonsterAmongEnemies w(static_cast<int>(state.range(0)));
  if (!w.monster) {
    state.SkipWithError("monster or enemy template missing");
    return;
  }
  w.control->setEnabled(false);
  const long before = w.counter->steps;
  for (auto _ : state) w.Frame();
  ReportMonster(state, w, before, true);
}
BENCHMARK(BM_CombatMonsterStepControlOff)->Arg(300)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The player control's physics step alone (movement request, facing, animator flags, the search over the
// live list), called directly; the body's move is applied by the physics step that is not run here.
void BM_CombatMonsterControlStepAlone(benchmark::State& state) {
  MonsterAmongEnemies w(static_cast<int>(state.range(0)));
  if (!w.monster) {
    state.SkipWithError("monster or enemy template missing");
    return;
  }
  for (auto _ : state) {
    w.Steer();
    w.control->FixedUpdate();
  }
  ReportMonster(state, w, 0, false);
}
BENCHMARK(BM_CombatMonsterControlStepAlone)->Arg(300)->Unit(benchmark::kMicrosecond);

// ---- (2) 200 pieces in flight with their contacts ----

constexpr float kPieceSpeed = 5.f;   // the monster's throw: impulse 5 on a unit mass
constexpr float kSpawnRadius = 9.f;  // pieces start on this ring, aimed at the crowd with some spread
constexpr float kArenaHalf = 15.f;

// 100 idle enemies in a block at the centre of a 30 x 30 walled arena; thrown pieces made as the monster
// makes them (its blob at 0.12 scale on the "Projectile" layer, no gravity, a Projectile).
struct PiecesArena : CombatBenchWorld {
  std::unique_ptr<GameObject> piece;  // detached template
  std::vector<Ref<Projectile>> flying;
  std::vector<Vector3> enemyAt;
  long hits = 0, rests = 0;

  PiecesArena() {
    if (!ok()) return;
    for (int i = 0; i < 100; ++i) {
      Vector3 at{-5.4f + 1.2f * static_cast<float>(i % 10), 0.f, -5.4f + 1.2f * static_cast<float>(i / 10)};
      enemyAt.push_back(at);
      Enemy(at);
    }
    Wall({kArenaHalf, 1, 0}, {1, 2, 2 * kArenaHalf + 1});
    Wall({-kArenaHalf, 1, 0}, {1, 2, 2 * kArenaHalf + 1});
    Wall({0, 1, kArenaHalf}, {2 * kArenaHalf + 1, 2, 1});
    Wall({0, 1, -kArenaHalf}, {2 * kArenaHalf + 1, 2, 1});

    GameObject* fighter = Resources::LoadTemplate("prefabs/combat/MonsterFighter");
    Transform* blob = fighter ? fighter->transform()->Find("ThrowingPiece") : nullptr;
    if (!blob) return;
    piece = CloneHierarchy(blob->gameObject());
    piece->setLayer(LayerMask::NameToLayer("Projectile"));
    piece->transform()->setLocalScale(Vector3::one() * StickmanDefender::kThrownPieceScale);
    piece->AddComponent<Rigidbody>()->useGravity = false;
    piece->AddComponent<Projectile>()->isThrown = true;
  }

  void Launch() {
    const float a = Random::Range(0.f, kTwoPi);
    const Vector3 from{kSpawnRadius * std::cos(a), 0.5f, kSpawnRadius * std::sin(a)};
    Vector3 aim = enemyAt[static_cast<size_t>(Random::Range(0, static_cast<int>(enemyAt.size())))];
    aim = aim + Vector3(Random::Range(-3.f, 3.f), 0.5f, Random::Range(-3.f, 3.f));  // some miss into the walls
    GameObject* p = Instantiate(piece.get(), from, Quaternion::identity());
    p->SetActive(true);
    p->GetComponent<Rigidbody>()->setVelocity((aim - from).normalized() * kPieceSpeed);
    flying.emplace_back(p->GetComponent<Projectile>());
  }

  // Drops the pieces that hit or came to rest (they finish their removal on their own) and tops up to n.
  void Refill(size_t n) {
    size_t kept = 0;
    for (auto& r : flying) {
      Projectile* p = r.get();
      if (p && !p->removalPending()) {
        flying[kept++] = r;
        continue;
      }
      if (p && p->alreadyCollided) ++hits;
      else ++rests;
    }
    flying.resize(kept);
    while (flying.size() < n) Launch();
  }
};

void RunPieces(benchmark::State& state, size_t inFlight) {
  PiecesArena w;
  if (!w.ok() || !w.piece) {
    state.SkipWithError("enemy template or monster blob missing");
    return;
  }
  for (int i = 0; i < 100; ++i) {  // the stream settles: pieces at every stage of flight, removals under way
    w.Refill(inFlight);
    w.rt->Step(kCombatStep);
  }
  w.hits = w.rests = 0;
  const long before = w.counter->steps;
  double flyingSum = 0, piecesSum = 0, samples = 0;
  long frame = 0;
  for (auto _ : state) {
    w.Refill(inFlight);  // replacements are made between steps, outside the measure
    flyingSum += static_cast<double>(w.flying.size());
    const auto t0 = std::chrono::steady_clock::now();
    w.rt->Step(kCombatStep);
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    if (frame++ % 64 == 0) {  // a scene search: sampled, and outside the measure
      piecesSum += static_cast<double>(GameObject::FindObjectsOfType<Projectile>().size());
      ++samples;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["inFlight"] = flyingSum / n;
  state.counters["piecesInWorld"] = samples > 0 ? piecesSum / samples : 0.0;
  state.counters["hits/step"] = static_cast<double>(w.hits) / n;
  state.counters["rests/step"] = static_cast<double>(w.rests) / n;
  state.counters["fixedSteps/frame"] = static_cast<double>(w.counter->steps - before) / n;
}

void BM_CombatPiecesInFlight(benchmark::State& state) { RunPieces(state, static_cast<size_t>(state.range(0))); }
BENCHMARK(BM_CombatPiecesInFlight)->Arg(0)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
