// Plays a recorded run back on its own steps with no other input and says whether the chosen level ended as it
// did when it was recorded (same frame, result, coins, kills and state hash).
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/LevelWatch.h"
#include "engine/input/InputReplay.h"

namespace engine { class Runtime; }

class ReplayPlayback {
 public:
  static constexpr int kDiffers = 4;  // exit code of a replay that did not end as recorded

  // Reads and checks the file. `level`: the shown level whose end to check; 0 for the last one recorded. False
  // with a message when this build cannot play it (another version, a damaged file, no such level).
  bool Load(const std::string& path, int level, std::string& error);
  uint64_t seed() const;
  bool dev() const;
  // Before the game starts: the recorded screen size and preferences, and the replay as the only input.
  bool Prepare(engine::Runtime& rt, std::string& error);
  // Plays on past the checked level's end to the last recorded frame (what came after, e.g. a share, happens).
  void PlayToEnd() { toEnd_ = true; }
  float StepFor(unsigned long long frame) const { return replay_.StepAt(frame); }
  // After each step; true when the run is over (the level's end, or the last recorded frame).
  bool AfterStep();
  bool matched() const { return matched_; }
  nlohmann::json Report() const;
  std::string Summary() const;

 private:
  engine::InputReplay replay_;
  std::unique_ptr<engine::ReplayInput> input_;
  nlohmann::json expected_;  // the end mark checked against; null when the file holds no level end
  unsigned long long endFrame_ = 0;
  LevelWatch watch_;
  nlohmann::json seen_;
  bool matched_ = false;
  bool checked_ = false;
  bool toEnd_ = false;
};
