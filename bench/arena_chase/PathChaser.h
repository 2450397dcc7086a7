// An enemy that chases the player on its own: every physics step it re-paths on its turn (a straight path over
// the navigation mesh from its feet to the player's), drops corners it has reached, sets its body's horizontal
// velocity toward the next corner (or straight at the player once the corners are used up) and asks whether
// the player is within reach with one sphere overlap.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {
class Rigidbody;
}
class ChaseDriver;
struct ChaseStats;

class PathChaser : public engine::Behaviour {
  ENGINE_COMPONENT(PathChaser, engine::Behaviour)
 public:
  int index = 0;             // re-paths when step % repathPeriod == index % repathPeriod, and at step 0
  int repathPeriod = 25;
  float speed = 2.5f;        // horizontal, units per second
  float cornerReach = 0.3f;  // corners this close across the ground count as reached
  float reach = 1.f;         // radius of the overlap query at the body's centre
  float centreY = 0.8f;      // body centre above the feet
  int playerMask = 0;        // layers the overlap query looks at

  // Set by whoever builds the scene.
  ChaseDriver* driver = nullptr;
  ChaseStats* stats = nullptr;

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Rigidbody* body_ = nullptr;
  engine::NavMeshPath path_;
  size_t next_ = 0;  // first corner not reached yet
};
