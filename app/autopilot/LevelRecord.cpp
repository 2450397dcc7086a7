/*
 * Folds a level's frame times into percentiles and writes its record as JSON. Samples gather in
 * two vectors; Summarise reduces and empties them, and ToJson takes non-empty samples to mean a
 * level still running, so it works before or after Summarise.
 */
#include "app/autopilot/LevelRecord.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace autopilot {

Percentiles Percentiles::Of(std::vector<double> s) {
  Percentiles p;
  if (s.empty()) return p;
  std::sort(s.begin(), s.end());
  auto rank = [&](double q) {
    // For 10 samples, q 0.50 gives rank 5, index 4, and q 0.95 rounds 9.5 up to rank 10, index 9.
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(s.size())));
    return s[std::min(s.size() - 1, i == 0 ? 0 : i - 1)];
  };
  p.p50 = rank(0.50);
  p.p95 = rank(0.95);
  p.p99 = rank(0.99);
  p.max = s.back();
  return p;
}

void LevelRecord::Summarise() {
  // A repeated call must not overwrite the summaries with zeros.
  if (simulationMs.empty()) return;
  // Counted before the move below takes the samples away.
  frames += simulationMs.size();
  simulation = Percentiles::Of(std::move(simulationMs));
  rendering = Percentiles::Of(std::move(renderMs));
  // Swapping with a temporary leaves the vector empty and releases its storage; the emptiness is
  // what marks the record as summarised.
  std::vector<double>().swap(simulationMs);
  std::vector<double>().swap(renderMs);
}

nlohmann::json LevelRecord::ToJson() const {
  LevelRecord summarised;
  const LevelRecord* self = this;
  if (!simulationMs.empty()) {  // still running: summarise a copy
    summarised.simulationMs = simulationMs;
    summarised.renderMs = renderMs;
    summarised.Summarise();
    self = &summarised;
  }
  // Frame count and percentiles come from self, the other fields from this record, because the
  // temporary copy holds only samples.
  auto summary = [&](const Percentiles& p) {
    return nlohmann::json{{"p50", p.p50}, {"p95", p.p95}, {"p99", p.p99}, {"max", p.max}, {"frames", self->frames}};
  };
  nlohmann::json j{{"run", run},
                   {"shownLevel", shownLevel},
                   {"slot", slot},
                   {"levelText", levelText},
                   {"shape", shape},
                   {"result", result},
                   {"secondsToFinish", secondsToFinish},
                   {"fightSeconds", fightSeconds},
                   {"playSeconds", playSeconds},
                   {"coinsBefore", coinsBefore},
                   {"coinsAfter", coinsAfterKnown ? nlohmann::json(coinsAfter) : nlohmann::json(nullptr)},
                   {"coinsSpent", coinsSpent},
                   {"enemiesKilled", enemiesKilled},
                   {"screens", screens},
                   {"simulationMs", summary(self->simulation)},
                   {"renderMs", summary(self->rendering)}};
  if (!stuckOn.empty()) j["stuckOn"] = stuckOn;
  if (!screenshots.empty()) j["screenshots"] = screenshots;
  return j;
}

}  // namespace autopilot
