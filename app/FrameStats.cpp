#include "FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void FrameStats::Add(double simulationMs, double renderMs) {
  sim_.push_back(simulationMs);
  render_.push_back(renderMs);
}

FrameStats::Summary FrameStats::Summarise(std::vector<double> v) {
  Summary s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  // Nearest-rank percentiles.
  auto at = [&](double p) {
    size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
  };
  s.p50 = at(0.50);
  s.p95 = at(0.95);
  s.p99 = at(0.99);
  s.max = v.back();
  s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  return s;
}
