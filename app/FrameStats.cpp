/*
 * Add sorts one frame's four samples into four histograms, and a Summary is worked out from the
 * bucket counts only when asked for. Single samples are not kept; percentiles come from bucket
 * edges, while sum, minimum and maximum are tracked beside them.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kLowest = 1e-3;
const double kLogStep = std::log(1.01);
}  // namespace

void FrameStats::Add(double simulationMs, double renderMs, double gpuWaitMs, double drawCalls) {
  sim_.Add(simulationMs);
  render_.Add(renderMs);
  wait_.Add(gpuWaitMs);
  draws_.Add(drawCalls);
}

// A 10 ms sample gives ln(10 / 0.001) / ln(1.01) = 925.6, so bucket 926, which ValueOf reads back
// as about 10.04. Values beyond the range end in the last bucket.
int FrameStats::Histogram::BucketOf(double value) const {
  if (counts_) return static_cast<int>(std::min<double>(kBuckets - 1, std::round(value)));
  if (!(value > kLowest)) return 0;
  return std::min(kBuckets - 1, 1 + static_cast<int>(std::log(value / kLowest) / kLogStep));
}

// The bucket's upper edge: a percentile never reads lower than the samples it stands for.
double FrameStats::Histogram::ValueOf(int bucket) const {
  if (counts_) return bucket;
  return bucket == 0 ? 0.0 : kLowest * std::exp(kLogStep * bucket);
}

void FrameStats::Histogram::Add(double value) {
  // One infinite or NaN sample would spoil the sum for good. A skipped sample is not counted
  // either.
  if (!std::isfinite(value)) return;
  value = std::max(0.0, value);
  min_ = count == 0 ? value : std::min(min_, value);
  max_ = count == 0 ? value : std::max(max_, value);
  sum_ += value;
  ++count;
  ++buckets_[static_cast<size_t>(BucketOf(value))];
}

FrameStats::Summary FrameStats::Histogram::Summarise() const {
  Summary s;
  if (count == 0) return s;
  auto at = [&](double p) {
    // With 10 samples, p 0.95 gives ceil(9.5) = rank 10 and p 0.50 gives rank 5.
    const uint64_t rank = std::clamp<uint64_t>(static_cast<uint64_t>(std::ceil(p * static_cast<double>(count))), 1, count);
    uint64_t seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
      seen += buckets_[static_cast<size_t>(b)];
      // Without the clamp a lone 10 ms sample would read 10.04, above its own maximum.
      if (seen >= rank) return std::clamp(ValueOf(b), min_, max_);
    }
    return max_;
  };
  s.p50 = at(0.50);
  s.p95 = at(0.95);
  s.p99 = at(0.99);
  s.max = max_;
  s.mean = sum_ / static_cast<double>(count);
  return s;
}
