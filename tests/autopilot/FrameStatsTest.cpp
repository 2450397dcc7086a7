// The report's percentiles from a fixed-size histogram: close to the exact nearest-rank values, exact max and
// mean, and no growth with the number of frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "app/FrameStats.h"

TEST(FrameStatsTest, PercentilesMatchTheSortedSamplesWithinABucket) {
  std::mt19937 rng(7);
  std::lognormal_distribution<double> dist(1.0, 0.8);  // a long tail, like frame times
  FrameStats::Histogram h;
  std::vector<double> all;
  for (int i = 0; i < 20000; ++i) {
    double v = dist(rng);
    // Hits i = 0, 997 and so on, 21 samples of 20000. That is about 0.1 per cent, enough to set
    // the maximum but too few to reach p99.
    if (i % 997 == 0) v = 800.0;  // the odd stall
    h.Add(v);
    all.push_back(v);
  }
  std::sort(all.begin(), all.end());
  // Nearest rank: for p = 0.5 the rank is 10000, and the minus 1 turns it into index 9999.
  auto exact = [&](double p) { return all[static_cast<size_t>(std::ceil(p * all.size())) - 1]; };
  const FrameStats::Summary s = h.Summarise();
  for (auto [got, want] : {std::pair{s.p50, exact(0.5)}, {s.p95, exact(0.95)}, {s.p99, exact(0.99)}}) {
    // The bounds are lopsided: a result may lie up to 1.1 per cent above the exact value but
    // hardly below it.
    EXPECT_GE(got, want * 0.999);
    EXPECT_LE(got, want * 1.011);
  }
  EXPECT_DOUBLE_EQ(s.max, 800.0);
  double mean = 0;
  for (double v : all) mean += v;
  EXPECT_NEAR(s.mean, mean / all.size(), 1e-9 * mean);
}

TEST(FrameStatsTest, EdgeSamplesStayInsideTheirRange) {
  struct Case {
    std::vector<double> samples;
    double p50;
  };
  // In the fourth case the negative sample and the NaN count as 0, so the middle of 0, 0, 2 is 0.
  for (const Case& c : {Case{{}, 0.0}, Case{{0.0, 0.0, 0.0}, 0.0}, Case{{5.0}, 5.0}, Case{{-1.0, NAN, 2.0}, 0.0},
                        Case{{1e9}, 1e9}}) {
    FrameStats::Histogram h;
    for (double v : c.samples) h.Add(v);
    const auto s = h.Summarise();
    EXPECT_DOUBLE_EQ(s.p50, c.p50);
    EXPECT_LE(s.p99, s.max);
  }
  FrameStats::Histogram draws(true);
  // Sorted, these are 40, 100, 100, 2000: p50 takes rank 2 and p99 rank 4.
  for (double v : {100.0, 100.0, 2000.0, 40.0}) draws.Add(v);
  EXPECT_DOUBLE_EQ(draws.Summarise().p50, 100.0) << "counts are exact";
  EXPECT_DOUBLE_EQ(draws.Summarise().p99, 2000.0);
  static_assert(sizeof(FrameStats) < 64 * 1024, "a fixed size, whatever the run");
}
