// Cost of the preference store: a committed write (target: at most 1 ms) and a cached read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/PrefsStore.h"

namespace {

struct BenchDir {
  BenchDir() {
    std::string t = (std::filesystem::temp_directory_path() / "inkbrawl-bench-XXXXXX").string();
    path = mkdtemp(t.data()) ? t : std::string(".");
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// A store holding as many keys as a long-played game (items, gauges, levels).
void Fill(engine::PrefsStore& s, int keys) {
  for (int i = 0; i < keys; ++i) s.SetInt("IsItemLocked" + std::to_string(i), 1);
}

void BM_PrefsSetIntCommitted(benchmark::State& state) {
  BenchDir dir;
  engine::PrefsStore s(dir.path + "/prefs.sqlite");
  Fill(s, static_cast<int>(state.range(0)));
  int v = 0;
  for (auto _ : state) s.SetInt("Coins", ++v);
}
BENCHMARK(BM_PrefsSetIntCommitted)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetStringCommitted(benchmark::State& state) {
  BenchDir dir;
  engine::PrefsStore s(dir.path + "/prefs.sqlite");
  const std::string monster(static_cast<size_t>(state.range(0)), 'm');  // a saved monster's JSON
  for (auto _ : state) s.SetString("SavedMonster", monster);
}
BENCHMARK(BM_PrefsSetStringCommitted)->Arg(100)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  BenchDir dir;
  engine::PrefsStore s(dir.path + "/prefs.sqlite");
  Fill(s, 1000);
  for (auto _ : state) benchmark::DoNotOptimize(s.GetInt("IsItemLocked500", 0));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsOpen(benchmark::State& state) {
  BenchDir dir;
  const std::string file = dir.path + "/prefs.sqlite";
  {
    engine::PrefsStore s(file);
    Fill(s, static_cast<int>(state.range(0)));
  }
  for (auto _ : state) {
    engine::PrefsStore s(file);
    benchmark::DoNotOptimize(s.GetInt("IsItemLocked0", 0));
  }
}
BENCHMARK(BM_PrefsOpen)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
