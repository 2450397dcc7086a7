// Frame-time samples of a run and their percentiles, split into simulation and rendering.
#pragma once
#include <string>
#include <vector>

class FrameStats {
 public:
  void Add(double simulationMs, double renderMs);
  struct Summary {
    double p50 = 0, p95 = 0, p99 = 0, max = 0, mean = 0;
  };
  Summary simulation() const { return Summarise(sim_); }
  Summary rendering() const { return Summarise(render_); }
  size_t frames() const { return sim_.size(); }
  static Summary Summarise(std::vector<double> samples);

 private:
  std::vector<double> sim_, render_;
};
