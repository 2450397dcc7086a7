// What both kinds of chasing enemy share: their turn to re-path, the reach probe (one sphere overlap at the
// body's centre), the contact count and the step timing they report into the run's stats.
#pragma once
#include <chrono>
#include <cstdint>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class ChaseDriver;
struct ChaseStats;

class Chaser : public engine::Behaviour {
  ENGINE_COMPONENT(Chaser, engine::Behaviour)
 public:
  using Clock = std::chrono::steady_clock;

  int index = 0;  // its turn: step % repathPeriod == index % repathPeriod, and step 0
  int repathPeriod = 25;
  float reach = 1.f;     // radius of the overlap query at the body's centre
  float centreY = 0.8f;  // body centre above the feet
  int playerMask = 0;    // layers the overlap query looks at

  // Set by whoever builds the scene.
  ChaseDriver* driver = nullptr;
  ChaseStats* stats = nullptr;

  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  bool IsMyTurn(int step) const { return step == 0 || step % repathPeriod == index % repathPeriod; }
  // Counts an overlap hit when the player is within reach.
  void ProbeReach();
  static int64_t Ns(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count();
  }
};
