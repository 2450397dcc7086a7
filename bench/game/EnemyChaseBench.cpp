// One full frame of a level with N live enemies chasing the monster (target: 300 enemies at most 4 ms on one
// core): every enemy's step, the crowd of their agents, the physics step with contacts, tweens. Enemies are the
// shipped plain template, placed in rows on a 40 x 60 arena around a monster that stands still.
#include <benchmark/benchmark.h>

#include "bench/game/EnemyBenchLevel.h"

namespace {

void BM_LevelFrameWithChasingEnemies(benchmark::State& state) {
  EnemyBenchLevel level(static_cast<int>(state.range(0)), {"prefabs/enemies/Stickman"});
  for (auto _ : state) level.rt->Step(EnemyBenchLevel::kStep);
  state.counters["live"] = static_cast<double>(EnemyController::get()->LiveEnemies().size());
}
BENCHMARK(BM_LevelFrameWithChasingEnemies)->Arg(50)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
