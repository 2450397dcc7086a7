// Tube rebuilds as strokes grow: the mesh of an N-point stroke rebuilt in place (target: 2,000 points <= 1 ms).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/tube/Spline.h"
#include "engine/tube/TubeMesh.h"

using namespace engine;

namespace {

// Times two costs on strokes made by a formula, so each run works on the same points: rebuilding a
// tube mesh from an N-point stroke, and sampling a Catmull-Rom curve through a fixed 200 points.
std::vector<Vector3> Stroke(int n) {
  std::vector<Vector3> p;
  p.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) * 0.01f;
    p.emplace_back(std::cos(t * 3.f) * t, std::sin(t * 2.f) * 2.f, std::sin(t) * 0.3f);
  }
  return p;
}

void BM_TubeRebuild(benchmark::State& state) {
  auto pts = Stroke(static_cast<int>(state.range(0)));
  TubeSettings s;
  Mesh mesh;
  mesh.MarkDynamic();
  for (auto _ : state) {
    // The mesh outlives the loop, so after the first pass each build refills one that already
    // holds the same stroke.
    TubeMesh::Build(pts, 0.15f, s, mesh);
    benchmark::DoNotOptimize(mesh.vertices().data());
  }
  state.counters["vertices"] = static_cast<double>(mesh.vertexCount());
}
BENCHMARK(BM_TubeRebuild)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_SplineSample(benchmark::State& state) {
  auto pts = Stroke(200);
  // The argument goes to the sampler here; the stroke keeps its length.
  for (auto _ : state) benchmark::DoNotOptimize(Spline::SampleCatmullRom(pts, static_cast<int>(state.range(0))).data());
}
BENCHMARK(BM_SplineSample)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
