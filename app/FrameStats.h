// Frame-time samples of a run and their percentiles, split into simulation, rendering and the wait for the GPU,
// plus draw calls. Fixed-size log-scale histograms: memory does not grow with the length of the run.
#pragma once
#include <array>
#include <cstdint>

class FrameStats {
 public:
  void Add(double simulationMs, double renderMs, double gpuWaitMs = 0, double drawCalls = 0);
  struct Summary {
    double p50 = 0, p95 = 0, p99 = 0, max = 0, mean = 0;
  };
  Summary simulation() const { return sim_.Summarise(); }
  Summary rendering() const { return render_.Summarise(); }
  Summary gpuWait() const { return wait_.Summarise(); }
  Summary drawCalls() const { return draws_.Summarise(); }
  uint64_t frames() const { return sim_.count; }

  // Nearest-rank percentiles within 1 % of the exact value (the bucket's width); max and mean are exact.
  // A histogram of counts has one bucket per whole number instead (exact up to 2046).
  class Histogram {
   public:
    explicit Histogram(bool counts = false) : counts_(counts) {}
    void Add(double value);
    Summary Summarise() const;
    uint64_t count = 0;

   private:
    static constexpr int kBuckets = 2048;  // 1 % steps from 1e-3 to about 7e5
    std::array<uint32_t, kBuckets> buckets_{};
    double sum_ = 0, max_ = 0, min_ = 0;
    bool counts_;
    int BucketOf(double value) const;
    double ValueOf(int bucket) const;
  };

 private:
  Histogram sim_, render_, wait_, draws_{true};
};
