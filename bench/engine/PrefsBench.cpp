// Cost of the preference store as the game calls it: a committed Prefs::SetInt (target: at most 1 ms on one
// core), a large text write, a cached read and the open of a well-filled store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"

namespace {

// A temporary data folder on the same disk as the real one (not a RAM disk), removed afterwards.
struct BenchDir {
  BenchDir() {
    std::string t = (std::filesystem::temp_directory_path() / "inkbrawl-bench-XXXXXX").string();
    if (!mkdtemp(t.data())) {
      std::perror("inkbrawl-bench: no temporary folder");  // never fall back to the player's data folder
      std::exit(1);
    }
    path = t;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// A runtime whose data folder is the bench folder, so Prefs opens <dir>/prefs.sqlite as in the game.
struct BenchWorld {
  BenchDir dir;
  engine::Runtime rt{engine::RuntimeOptions{.headless = true, .seed = 1, .dataDir = dir.path}};
};

// A store holding as many keys as a long-played game (items, gauges, levels).
void Fill(int keys) {
  for (int i = 0; i < keys; ++i) engine::Prefs::SetInt("IsItemLocked" + std::to_string(i), 1);
}

bool Ready(benchmark::State& state) {
  engine::Prefs::HasKey("Coins");  // opens the store
  const bool onDisk = engine::Prefs::store().isOpen() && engine::Prefs::store().path() != ":memory:";
  if (!onDisk) state.SkipWithError("the store did not open on disk");
  return onDisk;
}

void BM_PrefsSetIntCommitted(benchmark::State& state) {
  BenchWorld w;
  Fill(static_cast<int>(state.range(0)));
  if (!Ready(state)) return;
  int v = 0;
  for (auto _ : state) engine::Prefs::SetInt("Coins", ++v);
  if (engine::Prefs::GetInt("Coins") != v) state.SkipWithError("the last value was not kept");
}
BENCHMARK(BM_PrefsSetIntCommitted)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetStringCommitted(benchmark::State& state) {
  BenchWorld w;
  if (!Ready(state)) return;
  const std::string monster(static_cast<size_t>(state.range(0)), 'm');  // a saved monster's JSON
  for (auto _ : state) engine::Prefs::SetString("SavedMonster", monster);
}
BENCHMARK(BM_PrefsSetStringCommitted)->Arg(100)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  BenchWorld w;
  Fill(1000);
  if (!Ready(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt("IsItemLocked500", 0));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsOpen(benchmark::State& state) {
  BenchWorld w;
  Fill(static_cast<int>(state.range(0)));
  if (!Ready(state)) return;
  const std::string file = engine::Prefs::store().path();
  for (auto _ : state) {
    engine::PrefsStore s(file);
    benchmark::DoNotOptimize(s.GetInt("IsItemLocked0", 0));
  }
}
BENCHMARK(BM_PrefsOpen)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
