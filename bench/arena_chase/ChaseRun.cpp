/*
 * Runs one benchmark and turns its samples into figures. RunChase builds a runtime and a scene,
 * steps them frame by frame, drops the warm-up samples, and keeps wall time, CPU time and optional
 * phase times for the rest. The chasers write their counters straight into the result while the
 * frames run. The samples are reduced only after the last frame, and Json, Summary and Sane then
 * read the finished result.
 */
#include "ChaseRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ChaseDriver.h"
#include "TempDataDir.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kStep = 0.02f;

// Nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  // Ranks count from 1: p = 0.5 of 5 values gives ceil(2.5) = 3, the element at index 2.
  size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  // The clamp keeps p = 0 from giving rank 0, which would wrap below the first element.
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Counts the calling thread alone, so work done on other threads does not show. Only the
// difference of two readings means anything.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Mean, then sorts for the percentiles.
double MeanOf(std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  // The caller's vector stays sorted: Percentile needs that, and RunChase takes the last element
  // as the maximum.
  std::sort(v.begin(), v.end());
  return sum / static_cast<double>(std::max<size_t>(1, v.size()));
}

}  // namespace

// A single query without a path is enough to fail the run, whatever the distances.
bool ChaseResult::Sane() const {
  // "About 26" and "about 8 to 12". The chase rules alone (no obstacles, no bodies in the way) end near 7.3, so
  // the lower bound allows a unit below 8; crowding at 1000 enemies may stretch the upper one alike.
  return distStart >= 24.0 && distStart <= 28.0 && distEnd >= 7.0 && distEnd <= 13.0 && stats.pathsEmpty == 0;
}

std::string ChaseResult::Json() const {
  char buf[640];
  std::snprintf(buf, sizeof buf,
                "{\"engine\":\"inkbrawl\",\"body\":\"%s\",\"enemies\":%d,\"bake_ms\":%.3f,\"frame_ms_mean\":%.4f,"
                "\"p50\":%.4f,\"p95\":%.4f,\"max\":%.4f,\"cpu_ms_mean\":%.4f,\"cpu_p50\":%.4f,\"cpu_max\":%.4f,\"dist_start\":%.3f,\"dist_end\":%.3f,\"paths_empty\":%lld}",
                ChaseBodyName(body), enemies, bakeMs, meanMs, p50Ms, p95Ms, maxMs, cpuMeanMs, cpuP50Ms, cpuMaxMs, distStart,
                distEnd,
                static_cast<long long>(stats.pathsEmpty));
  return buf;
}

std::string ChaseResult::Summary() const {
  char buf[768];
  int n = std::snprintf(buf, sizeof buf,
                        "%-12s N=%-5d bake %.1f ms (%d polygons)  frame mean %.3f p50 %.3f p95 %.3f max %.3f ms  "
                        "(CPU mean %.3f p50 %.3f max %.3f)  "
                        "distance %.2f -> %.2f  paths %lld (%lld empty)  player hits %lld  collision enters %lld  "
                        "touching pairs %.0f  "
                        "warnings %d  run %.1f s  %s",
                        ChaseBodyName(body), enemies, bakeMs, polygons, meanMs, p50Ms, p95Ms, maxMs, cpuMeanMs, cpuP50Ms,
                        cpuMaxMs, distStart, distEnd,
                        static_cast<long long>(stats.pathQueries), static_cast<long long>(stats.pathsEmpty),
                        static_cast<long long>(stats.overlapHits), static_cast<long long>(stats.collisionEnters),
                        touchingPairs, warnings, runSeconds, Sane() ? "sane" : "NOT SANE");
  std::string s(buf, static_cast<size_t>(std::max(0, n)));
  // Stays 0 unless the run was profiled, as only the probes fill the phases.
  if (phases.total > 0) {
    // The phases are already means per frame, but the nanoseconds in stats are sums over all
    // enemies and measured frames: 500,000,000 ns over 500 steps prints as 1.000 ms.
    const double steps = std::max(1, measuredSteps);
    std::snprintf(buf, sizeof buf,
                  "\n             per frame: behaviours %.3f  physics step %.3f  contacts %.3f  navigation %.3f  "
                  "rest %.3f  (ms)"
                  "\n             behaviours: re-path %.3f  steer %.3f  overlap query %.3f  (ms)",
                  phases.behaviours, phases.physics, phases.contacts, phases.navigation,
                  phases.total - phases.behaviours - phases.physics - phases.contacts - phases.navigation,
                  stats.repathNs / 1e6 / steps, stats.steerNs / 1e6 / steps, stats.overlapNs / 1e6 / steps);
    s += buf;
  }
  return s;
}

ChaseResult RunChase(const ArenaLayout& layout, int enemies, ChaseBody body, const ChaseOptions& options) {
  using Clock = std::chrono::steady_clock;
  const auto runStart = Clock::now();
  // Declared outside the block below, so the folder is removed only after the runtime using it is
  // gone. The result is out here too, since the log listener and the chasers write into it.
  TempDataDir data;
  ChaseResult r;
  r.body = body;
  r.enemies = enemies;
  {
    engine::Runtime rt(engine::RuntimeOptions{.headless = true, .seed = 1, .dataDir = data.path()});
    // Added before the scene is built, so warnings from set-up and baking count too.
    const int listener = rt.log().AddListener([&r](const engine::LogEntry& e) {
      if (e.type != engine::LogType::Log) ++r.warnings;
    });
    ArenaScene scene = ArenaScene::Build(layout, enemies, body, &r.stats);
    // The chasers look at this flag through their pointer in every step, so setting it after Build
    // is in time for the first one.
    r.stats.timeSteps = options.profile;
    r.bakeMs = scene.bakeMilliseconds;
    r.polygons = scene.polygons;
    std::unique_ptr<StepProbes> probes;
    // Without profiling no extra services are added and the frames run undisturbed.
    if (options.profile) probes = std::make_unique<StepProbes>(rt);

    const engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    // Before the first step, so this is the distance from the spawns to the player's starting
    // point.
    r.distStart = scene.MeanDistanceTo(scene.driver->FeetAt(0));
    const int total = options.warmupSteps + options.measuredSteps;
    std::vector<double> frameMs, cpuMs;
    frameMs.reserve(static_cast<size_t>(options.measuredSteps));
    cpuMs.reserve(static_cast<size_t>(options.measuredSteps));
    for (int step = 0; step < total; ++step) {
      if (probes) probes->BeginFrame();
      // The CPU readings enclose the wall clock readings, so the wall time does not include the
      // cost of reading the CPU clock.
      const double c0 = ThreadCpuMs();
      const auto t0 = Clock::now();
      rt.Step(kStep);
      const auto t1 = Clock::now();
      const double c1 = ThreadCpuMs();
      PhaseTimes phase = probes ? probes->EndFrame() : PhaseTimes{};
      // One frame of 0.02 s must be exactly one physics step, or the figures mean nothing.
      if (scene.driver->step() != step)
        throw std::runtime_error("frame " + std::to_string(step) + " ran physics step " +
                                 std::to_string(scene.driver->step()));
      if (step < options.warmupSteps) {
        // Cleared on every warm-up frame, so the sums start from zero at the first measured one.
        // With 20 warm-up steps this also drops step 0, when every enemy re-paths. The event
        // counters are not cleared and cover the warm-up as well.
        r.stats.repathNs = r.stats.steerNs = r.stats.overlapNs = 0;  // measured frames only
        continue;
      }
      frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      cpuMs.push_back(c1 - c0);
      r.touchingPairs += physics.touchingPairCount();
      r.phases += phase;
    }
    r.measuredSteps = static_cast<int>(frameMs.size());
    // A sum until here, a mean from here on.
    r.touchingPairs /= std::max(1, r.measuredSteps);
    r.distEnd = scene.MeanDistanceTo(scene.driver->playerFeet());
    // The listener refers to the local result; warnings logged while the runtime shuts down are
    // not counted.
    rt.log().RemoveListener(listener);

    const double n = static_cast<double>(std::max<size_t>(1, frameMs.size()));
    // MeanOf has to come before the percentiles and the maximum, because it does the sorting.
    r.meanMs = MeanOf(frameMs);
    r.p50Ms = Percentile(frameMs, 0.50);
    r.p95Ms = Percentile(frameMs, 0.95);
    r.maxMs = frameMs.empty() ? 0.0 : frameMs.back();
    r.cpuMeanMs = MeanOf(cpuMs);
    r.cpuP50Ms = Percentile(cpuMs, 0.50);
    r.cpuMaxMs = cpuMs.empty() ? 0.0 : cpuMs.back();
    // Sums over the measured frames become means; without probes they are 0 and stay so.
    r.phases.behaviours /= n;
    r.phases.physics /= n;
    r.phases.contacts /= n;
    r.phases.navigation /= n;
    r.phases.total /= n;
  }
  // Read after the block has closed, so tearing down the runtime is included.
  r.runSeconds = std::chrono::duration<double>(Clock::now() - runStart).count();
  return r;
}
