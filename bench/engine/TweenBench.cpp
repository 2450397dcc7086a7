// Tween costs: one frame with N running tweens (transform moves, generic setters, sequences), and making one.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

std::vector<Transform*> MakeObjects(int n) {
  std::vector<Transform*> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("T")->transform());
  return out;
}

// Frame cost of the tween service alone (OnLateUpdate), N forever-looping transform tweens.
void BM_TweenFrame_TransformMoves(benchmark::State& state) {
  Runtime rt;
  auto objects = MakeObjects(static_cast<int>(state.range(0)));
  for (size_t i = 0; i < objects.size(); ++i)
    Tweens::LocalMove(objects[i], {1.f, 2.f, float(i % 7)}, 1.f + 0.001f * i)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  rt.Step(1.f / 60.f);
  auto& tm = rt.GetService<TweenManager>();
  for (auto _ : state) tm.OnLateUpdate();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrame_TransformMoves)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A whole runtime frame (every hook, no behaviours) with N mixed tweens: moves, scales, rotations, generic floats.
void BM_TweenFrame_MixedStep(benchmark::State& state) {
  Runtime rt;
  int n = static_cast<int>(state.range(0));
  auto objects = MakeObjects(n / 4 + 1);
  std::vector<float> values(n / 4 + 1);
  for (int i = 0; i < n; ++i) {
    Transform* t = objects[i / 4];
    switch (i % 4) {
      case 0: Tweens::LocalMove(t, {1, 1, 1}, 2.f).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tweens::Scale(t, 2.f, 1.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
      case 2: Tweens::LocalRotate(t, {0, 180, 0}, 1.f).SetLoops(-1, LoopType::Restart); break;
      default: {
        float* v = &values[i / 4];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 10.f, 1.f)
            .SetTarget(t)
            .SetLoops(-1, LoopType::Yoyo);
      }
    }
  }
  for (auto _ : state) rt.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame_MixedStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

// N/4 sequences of four steps each (pulse up, down, wait, callback), looping.
void BM_TweenFrame_Sequences(benchmark::State& state) {
  Runtime rt;
  int n = static_cast<int>(state.range(0));
  auto objects = MakeObjects(n / 4);
  int calls = 0;
  for (Transform* t : objects) {
    auto s = Tweens::Sequence();
    s.Append(Tweens::Scale(t, 1.2f, 0.2f))
        .Append(Tweens::Scale(t, 1.f, 0.2f))
        .AppendInterval(0.1f)
        .AppendCallback([&calls] { ++calls; })
        .SetLoops(-1);
  }
  rt.Step(1.f / 60.f);
  auto& tm = rt.GetService<TweenManager>();
  for (auto _ : state) tm.OnLateUpdate();
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame_Sequences)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Making a tween with three settings and a callback, then killing it.
void BM_TweenCreateAndKill(benchmark::State& state) {
  Runtime rt;
  Transform* t = GameObject::Create("T")->transform();
  for (auto _ : state) {
    Tween tw = Tweens::Scale(t, 2.f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] {});
    tw.Kill();
  }
  rt.Step(1.f / 60.f);
}
BENCHMARK(BM_TweenCreateAndKill);

}  // namespace
