// One full frame of a level with N live enemies of every kind at once (target: 300 at most 4 ms on one core;
// the plain walkers inside a real level are bench/level_fight's): every kind's step and routines, the crowd of their agents, the
// physics step with contacts, the animators, the plants' stems and the tweens. The shipped templates of the nine
// kinds in turn; minions and blob halves come on top as they appear.
#include <benchmark/benchmark.h>

#include "bench/game/EnemyBenchLevel.h"

namespace {

void BM_LevelFrameWithEveryKind(benchmark::State& state) {
  std::vector<std::string> kinds;
  for (const char* k : {"Boxer", "Pusher", "Jumper", "Mole", "Shooter", "Aerial", "Bomb", "Plant", "Blob"})
    kinds.push_back(std::string("prefabs/enemies/") + k);
  EnemyBenchLevel level(static_cast<int>(state.range(0)), kinds);
  for (auto _ : state) level.rt->Step(EnemyBenchLevel::kStep);
  state.counters["live"] = static_cast<double>(EnemyController::get()->LiveEnemies().size());
}
BENCHMARK(BM_LevelFrameWithEveryKind)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
