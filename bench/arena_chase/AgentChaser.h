// An enemy walked by its NavMeshAgent (the Detour crowd): every physics step it gives the agent the player's
// feet as destination on its turn (the same turns as PathChaser's re-paths) and asks whether the player is
// within reach with one sphere overlap. The crowd steers and moves it once a frame.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

namespace engine {
class NavMeshAgent;
}
class ChaseDriver;
struct ChaseStats;

class AgentChaser : public engine::Behaviour {
  ENGINE_COMPONENT(AgentChaser, engine::Behaviour)
 public:
  int index = 0;  // heads for the player when step % repathPeriod == index % repathPeriod, and at step 0
  int repathPeriod = 25;
  float reach = 1.f;     // radius of the overlap query at the body's centre
  float centreY = 0.8f;  // body centre above the feet
  int playerMask = 0;

  // Set by whoever builds the scene.
  ChaseDriver* driver = nullptr;
  ChaseStats* stats = nullptr;

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::NavMeshAgent* agent_ = nullptr;
};
