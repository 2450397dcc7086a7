// Notices from outside the game when a level starts (a new game manager) and when it is decided, and writes
// down what a replay must reproduce: level, result, coins, kills and the state hash at that frame.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

class LevelWatch {
 public:
  enum class Event { None, Started, Ended };
  Event Poll();  // after each frame's step
  // {"event": "start", "shown", "slot"} and {"event": "end", "shown", "slot", "result", "coins", "kills", "hash"}
  nlohmann::json StartMark() const;
  nlohmann::json EndMark() const;

 private:
  uint64_t manager_ = 0;  // instance of the level's game manager
  bool ended_ = false;
};
