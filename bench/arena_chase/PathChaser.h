// An enemy that chases the player on its own: every physics step it re-paths on its turn (a straight path over
// the navigation mesh from its feet to the player's), drops corners it has reached, sets its body's horizontal
// velocity toward the next corner (or straight at the player once the corners are used up) and asks whether
// the player is within reach with one sphere overlap.
#pragma once
#include "Chaser.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {
class Rigidbody;
}

class PathChaser : public Chaser {
  ENGINE_COMPONENT(PathChaser, Chaser)
 public:
  float speed = 2.5f;        // horizontal, units per second
  float cornerReach = 0.3f;  // corners this close across the ground count as reached

  void Awake() override;

 protected:
  void Repath(int step) override;
  bool Steer() override;

 private:
  engine::Rigidbody* body_ = nullptr;
  engine::NavMeshPath path_;
  size_t next_ = 0;  // first corner not reached yet
};
