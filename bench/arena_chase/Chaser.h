// What both kinds of chasing enemy share: the physics step (re-path on its turn, steer, probe the reach with one
// sphere overlap at the body's centre), the contact count and the step timing they report into the run's stats.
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

  void FixedUpdate() final;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  // On this chaser's turn: head for the player's feet.
  virtual void Repath(int step) = 0;
  // Every step after that; false when the chaser leaves its moving to someone else (no steering time counted).
  virtual bool Steer() { return false; }

 private:
  bool IsMyTurn(int step) const { return step == 0 || step % repathPeriod == index % repathPeriod; }
  void ProbeReach();  // counts an overlap hit when the player is within reach
};
