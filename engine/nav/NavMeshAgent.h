// An object that walks the navigation mesh as one agent of the runtime's crowd: give it a destination and it
// steers there around walls and other agents, moving (and turning) its transform once a frame.
//
// Moves made by others are followed: when physics, a tween or code moves the transform, the agent slides over the
// mesh to the new spot (a long move re-places it, off the mesh when none is near). A Rigidbody on the object is
// made kinematic while the agent walks it; when the game makes it dynamic (a knock-back) the agent holds still and
// follows the body, and takes it back once the body is on the mesh again and the agent has somewhere to go.
// Disabling the agent forgets the path and leaves the body as it is (kinematic if the agent took it): the game
// disables agents to tween or jump the body itself, and sets isKinematic when it wants something else.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavAgentParams.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class Rigidbody;

class NavMeshAgent : public Behaviour {
  ENGINE_COMPONENT(NavMeshAgent, engine::Behaviour)
 public:
  float speed = 3.5f;            // top speed, units per second
  float angularSpeed = 120.f;    // turning, degrees per second
  float acceleration = 8.f;      // units per second squared, braking too
  float stoppingDistance = 0.f;  // brakes to stop this far from the destination
  float radius = 0.5f;            // times the object's larger horizontal scale
  float height = 2.f;             // times the object's vertical scale
  float baseOffset = 0.f;        // the transform's height above the mesh
  bool updatePosition = true;    // false: steers without moving the transform
  bool updateRotation = true;    // turns the transform toward where it walks
  NavObstacleAvoidance obstacleAvoidanceType = NavObstacleAvoidance::MedQuality;

  ~NavMeshAgent() override;

  // Heads for the mesh point nearest `target`. False when the agent is not active on the mesh (an error is
  // logged) or no mesh is near the target. Cheap to call every frame with a moving target.
  bool SetDestination(const Vector3& target);
  // The mesh point it heads for (the requested point until it is on the mesh); its position without one.
  Vector3 destination() const;
  void ResetPath();  // forgets the destination and brakes
  // Stopped agents keep their path and brake; clearing the flag resumes. SetDestination leaves it as it is.
  bool isStopped() const { return stopped_; }
  void setIsStopped(bool stopped) { stopped_ = stopped; }
  // Moves to the mesh point nearest `position` at once, keeping the destination. False (agent unchanged) when no
  // mesh is near.
  bool Warp(const Vector3& position);

  bool isOnNavMesh() const;
  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  // Along the path to the destination; 0 without one, infinity off the mesh.
  float remainingDistance() const;
  Vector3 velocity() const;
  Vector3 desiredVelocity() const;
  Vector3 steeringTarget() const;  // the next corner
  Vector3 nextPosition() const;    // where the agent stands, with baseOffset
  // A path from where the agent stands to `target`, without following it.
  [[nodiscard]] bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // Called by the navigation service around each crowd step.
  void PrepareStep(NavCrowd& crowd);
  void FinishStep(NavCrowd& crowd, float dt);
  // Called by the service once the agent stands in a (new) crowd under `id`.
  void OnSeated(NavCrowd& crowd, NavAgentId id, unsigned meshVersion);

 private:
  friend class NavigationService;
  NavAgentParams Params() const;
  NavCrowd* Ready() const;  // the crowd, once the agent is active and seated in it
  Vector3 Feet() const;

  NavAgentId id_ = kNoNavAgent;
  unsigned seatedVersion_ = 0;  // mesh version the agent was seated for
  bool registered_ = false;
  bool stopped_ = false;
  bool hasDestination_ = false;
  Vector3 requested_;           // the last destination asked for
  NavAgentParams sent_;         // the parameters the crowd has
  uint64_t writtenVersion_ = 0; // the transform's changeVersion after the agent last wrote or read it
  Vector3 lastFeet_;            // where the agent last stood on the crowd's books
  Ref<Rigidbody> body_;
  bool holding_ = false;        // a dynamic body moves the object this frame; the agent follows
  bool warnedOffMesh_ = false;
};

}  // namespace engine
