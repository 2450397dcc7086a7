// Audio costs: mixing one frame's block (800 samples) as voices pile up, and making the game's sounds the first
// time they play (a short effect, a music loop).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

std::unique_ptr<Runtime> ContentRuntime() {
  RuntimeOptions o;
  o.contentDir = INKBRAWL_SOURCE_DIR "/content";
  return std::make_unique<Runtime>(o);
}

// One 800-sample block with N voices of the game's own sounds playing (music plus N-1 looping scratches).
void BM_MixFrame(benchmark::State& state) {
  auto rt = ContentRuntime();
  SoundBank bank = SoundBank::Load(Audio::kBankFile);
  Mixer mixer(Audio::kSampleRate);
  mixer.Start(bank.Clip(bank.Find("MusicNormal"), Audio::kSampleRate), AudioBus::Music, 0.3f, 1.f);
  for (int i = 1; i < state.range(0); ++i)
    mixer.Start(bank.Clip(bank.Find("DrawScratch"), Audio::kSampleRate), AudioBus::Effects, 0.1f, 1.f + 0.01f * i);
  std::vector<float> block(800);
  for (auto _ : state) {
    mixer.Render(block.data(), block.size());
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// Making a sound's samples from its recipe (done once per sound and run, on first play).
void BM_MakeSound(benchmark::State& state, const char* name) {
  auto rt = ContentRuntime();
  SoundBank bank = SoundBank::Load(Audio::kBankFile);
  for (auto _ : state) {
    SoundBank fresh = bank;  // a copy holds no samples yet
    benchmark::DoNotOptimize(fresh.Clip(fresh.Find(name), Audio::kSampleRate));
  }
}
BENCHMARK_CAPTURE(BM_MakeSound, Coin, "Coin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, Win, "Win")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, MusicNormal, "MusicNormal")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, MusicBoss, "MusicBoss")->Unit(benchmark::kMillisecond);

}  // namespace
