// An enemy walked by its NavMeshAgent (the Detour crowd): every physics step it gives the agent the player's
// feet as destination on its turn (the same turns as PathChaser's re-paths) and asks whether the player is
// within reach with one sphere overlap. The crowd steers and moves it once a frame.
#pragma once
#include "Chaser.h"

namespace engine {
class NavMeshAgent;
}

class AgentChaser : public Chaser {
  ENGINE_COMPONENT(AgentChaser, Chaser)
 public:
  void Awake() override;

 protected:
  void Repath(int step) override;

 private:
  engine::NavMeshAgent* agent_ = nullptr;
};
