// Cost of the physics world: one step of steered capsules on a ground among static boxes (target: 500 capsules
// and 200 boxes within 2 ms), and batches of 1,000 sphere casts, ray casts and overlaps against 500 colliders
// (target: 1,000 sphere casts within 1 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

// Deterministic scatter without the runtime's random stream.
float Hash(int i, int salt) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

struct Arena {
  Runtime rt{RuntimeOptions{.headless = true, .seed = 1}};
  std::vector<Rigidbody*> fighters;

  // A 60 x 60 ground, `boxes` static obstacles, `capsules` upright fighters (rotation frozen, as the game's).
  Arena(int capsules, int boxes) {
    Debug::sink().echoToStderr = false;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
    for (int i = 0; i < boxes; ++i) {
      GameObject* b = GameObject::Create("Box");
      b->transform()->setPosition({Hash(i, 1) * 58 - 29, 0.5f, Hash(i, 2) * 58 - 29});
      b->AddComponent<BoxCollider>()->size = {1, 1, 1};
    }
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(capsules))));
    float spacing = 56.f / static_cast<float>(side);
    for (int i = 0; i < capsules; ++i) {
      GameObject* c = GameObject::Create("Fighter");
      c->transform()->setPosition({-28 + spacing * (static_cast<float>(i % side) + 0.5f), 1.2f,
                                   -28 + spacing * (static_cast<float>(i / side) + 0.5f)});
      auto* cap = c->AddComponent<CapsuleCollider>();
      cap->radius = 0.3f;
      cap->height = 1.8f;
      auto* rb = c->AddComponent<Rigidbody>();
      rb->constraints = RigidbodyConstraints::FreezeRotation;
      fighters.push_back(rb);
    }
    rt.Run(50, 0.02f);  // settle on the ground
  }

  // Every fighter is steered each step, as the monster and the knocked-back enemies are: nobody sleeps.
  void Steer(int step) {
    for (size_t i = 0; i < fighters.size(); ++i) {
      float a = static_cast<float>(step) * 0.05f + static_cast<float>(i);
      fighters[i]->setVelocity({std::cos(a) * 2.f, fighters[i]->velocity().y, std::sin(a) * 2.f});
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  PhysicsWorld& world = PhysicsWorld::Get();
  int step = 0;
  for (auto _ : state) {
    arena.Steer(step++);
    world.OnFixedStep(0.02f);
    world.OnAfterFixedStep();
  }
  state.counters["pairs"] = world.touchingPairCount();
}
BENCHMARK(BM_PhysicsStep)
    ->Args({100, 200})
    ->Args({500, 200})
    ->Args({1000, 200})
    ->Unit(benchmark::kMillisecond);

// 500 colliders to aim at: boxes standing around a 60 x 60 arena, as enemies and props would.
struct Targets {
  Runtime rt{RuntimeOptions{.headless = true, .seed = 1}};
  explicit Targets(int count) {
    Debug::sink().echoToStderr = false;
    for (int i = 0; i < count; ++i) {
      GameObject* b = GameObject::Create("Target");
      b->transform()->setPosition({Hash(i, 3) * 60 - 30, 0.5f, Hash(i, 4) * 60 - 30});
      b->AddComponent<BoxCollider>()->size = {1, 1, 1};
      b->setLayer(i % 2);
    }
    rt.Run(1, 0.02f);
  }
  // From a camera above the arena towards scattered points of the ground, 30 units long.
  static void Ray(int i, Vector3& origin, Vector3& dir) {
    origin = {0, 20, -20};
    Vector3 target(Hash(i, 5) * 60 - 30, 0, Hash(i, 6) * 60 - 30);
    dir = (target - origin).normalized();
  }
};

void BM_SphereCasts1000(benchmark::State& state) {
  Targets t(static_cast<int>(state.range(0)));
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      Vector3 o, d;
      Targets::Ray(i, o, d);
      RaycastHit hit;
      hits += Physics::SphereCast(o, 0.1f, d, &hit, 30.f, Physics::AllLayers());
    }
  }
  state.counters["hitsPerBatch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereCasts1000)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SphereCastAll1000(benchmark::State& state) {
  Targets t(static_cast<int>(state.range(0)));
  size_t hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      Vector3 o, d;
      Targets::Ray(i, o, d);
      hits += Physics::SphereCastAll(o, 0.1f, d, 30.f, Physics::AllLayers()).size();
    }
  }
  state.counters["hitsPerBatch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereCastAll1000)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RaycastAll1000(benchmark::State& state) {
  Targets t(static_cast<int>(state.range(0)));
  size_t hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      Vector3 o, d;
      Targets::Ray(i, o, d);
      hits += Physics::RaycastAll(o, d, 30.f, Physics::AllLayers()).size();
    }
  }
  state.counters["hitsPerBatch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAll1000)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere1000(benchmark::State& state) {
  Targets t(static_cast<int>(state.range(0)));
  size_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i)
      found += Physics::OverlapSphere({Hash(i, 7) * 60 - 30, 0.5f, Hash(i, 8) * 60 - 30}, 2.f).size();
  }
  state.counters["foundPerBatch"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere1000)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
