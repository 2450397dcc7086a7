// One run of the arena chase: a fresh headless runtime, the arena baked, N enemies, 20 warm-up and 500 measured
// frames of one 0.02 s physics step each through the runtime's frame loop, and the figures of the run.
#pragma once
#include <string>

#include "ArenaLayout.h"
#include "ArenaScene.h"
#include "ChaseStats.h"
#include "StepProbes.h"

struct ChaseResult {
  ChaseBody body = ChaseBody::Rigidbody;
  int enemies = 0;
  int polygons = 0;
  double bakeMs = 0;
  double meanMs = 0, p50Ms = 0, p95Ms = 0, maxMs = 0;  // per measured frame
  // The same in the main thread's CPU time: a frame slow in wall time but not in CPU time waited for the
  // machine (another process on the core), not for the engine.
  double cpuMeanMs = 0, cpuP50Ms = 0, cpuMaxMs = 0;
  double distStart = 0, distEnd = 0;
  int measuredSteps = 0;
  double touchingPairs = 0;  // mean per measured frame, after the physics step
  ChaseStats stats;
  int warnings = 0;  // warnings and errors the engine logged during the run
  double runSeconds = 0;  // the whole run, set-up included
  PhaseTimes phases;      // mean per measured frame, with profiling on

  // The sanity figures of the workload: distance from about 26 to about 8-12, every path query answered.
  bool Sane() const;
  std::string Json() const;     // the result line
  std::string Summary() const;  // for people
};

struct ChaseOptions {
  int warmupSteps = 20;
  int measuredSteps = 500;
  bool profile = false;
};

ChaseResult RunChase(const ArenaLayout& layout, int enemies, ChaseBody body, const ChaseOptions& options = {});
