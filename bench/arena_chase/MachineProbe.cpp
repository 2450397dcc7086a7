/*
 * Times two fixed loops, one of pure arithmetic and one of memory loads, each built so that the
 * compiler cannot drop it and no step can start before the previous one has its result.
 */
#include "MachineProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

MachineProbe MachineProbe::Measure() {
  using Clock = std::chrono::steady_clock;
  MachineProbe p;
  const auto a0 = Clock::now();
  // Starting from a volatile value and storing the result back keeps the loops from being computed
  // ahead or removed.
  volatile uint32_t sink = 1;
  uint32_t x = sink;
  for (int i = 0; i < 100'000'000; ++i) x = x * 1664525u + 1013904223u;
  sink = x;
  p.aluMs = std::chrono::duration<double, std::milli>(Clock::now() - a0).count();

  // One cycle through every slot in random order, so that no load can start before the one before it ends.
  const size_t n = (size_t{4} << 20) / sizeof(uint32_t);
  std::vector<uint32_t> order(n), next(n);
  std::iota(order.begin(), order.end(), 0u);
  std::shuffle(order.begin(), order.end(), std::mt19937(1));
  // Links each slot to the following one in the shuffled order, and % n closes the ring: the order
  // 2, 0, 1 gives next[2] = 0, next[0] = 1, next[1] = 2.
  for (size_t i = 0; i < n; ++i) next[order[i]] = order[(i + 1) % n];
  constexpr int kLoads = 10'000'000;
  uint32_t at = 0;
  const auto l0 = Clock::now();
  for (int i = 0; i < kLoads; ++i) at = next[at];
  sink = at;
  p.loadNs = std::chrono::duration<double, std::nano>(Clock::now() - l0).count() / kLoads;
  return p;
}

std::string MachineProbe::Json() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "{\"probe\":\"machine\",\"alu_ms\":%.1f,\"load_ns\":%.1f}", aluMs, loadNs);
  return buf;
}
