// Hit effects on one core, headless: a frame in which 20 of 100 fighters are hurt (a crowded fight at its
// busiest), with the game scene's HitFeedback (sparks emitted, numbers placed, the oldest reused) and without
// it (the floor: blinks, bars, the rest of the frame). The counter "objects" shows that the pools make nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/combat/Stickman.h"
#include "game/fx/HitFeedback.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

constexpr int kFighters = 100;
constexpr int kHurtPerFrame = 20;

struct HitWorld : HeadlessWorld {
  std::vector<Stickman*> crowd;
  explicit HitWorld(bool effects) {
    GameObject* c = GameObject::Create("Main Camera");
    c->setTag("MainCamera");
    c->transform()->setPosition({0, 6, -10});
    c->transform()->setEulerAngles({25, 0, 0});
    c->AddComponent<Camera>();
    GameObject* effect = GameObject::Create("Effect");
    effect->SetActive(false);
    if (effects) Instantiate(Resources::LoadTemplate("prefabs/fx/HitFeedback"));
    for (int i = 0; i < kFighters; ++i) {
      GameObject* g = GameObject::Create("Fighter");
      g->transform()->setPosition({static_cast<float>(i % 10) - 5.f, 0.f, static_cast<float>(i / 10)});
      auto* box = g->AddComponent<BoxCollider>();
      box->center = {0, 0.5f, 0};
      box->size = {0.6f, 1.f, 0.6f};
      auto* s = g->AddComponent<Stickman>();
      s->health = 1e9f;  // never dies during the run
      s->deathParticles = effect;
      crowd.push_back(s);
    }
    rt->Run(2, 1.f / 60.f);
  }
};

void HurtFrames(benchmark::State& state, bool effects) {
  HitWorld w(effects);
  size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < kHurtPerFrame; ++i) w.crowd[next++ % w.crowd.size()]->DecreaseHealth(1.f);
    w.rt->Run(1, 1.f / 60.f);
  }
  state.counters["objects"] = static_cast<double>(GameObject::FindObjectsOfType<Transform>(true).size());
}

void BM_HurtFrameWithHitFeedback(benchmark::State& state) { HurtFrames(state, true); }
void BM_HurtFrameWithoutHitFeedback(benchmark::State& state) { HurtFrames(state, false); }
BENCHMARK(BM_HurtFrameWithHitFeedback)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HurtFrameWithoutHitFeedback)->Unit(benchmark::kMicrosecond);

}  // namespace
