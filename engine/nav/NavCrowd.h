// Many agents steering over one navigation mesh at once (Detour's crowd): targets, avoidance, one Update per frame.
#pragma once
#include <memory>

#include "engine/content/ComponentMacros.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavAgentParams.h"

namespace engine {

class NavMeshData;

using NavAgentId = int;
inline constexpr NavAgentId kNoNavAgent = -1;

struct NavCrowdSettings {
  ENGINE_RECORD(NavCrowdSettings)
  int maxAgents = 64;          // initial capacity
  bool growable = true;        // when full: double the capacity (agents keep their targets); else adding fails
  float maxAgentRadius = 1.f;  // larger agents are accepted but neighbour searches assume this
};

class NavCrowd {
 public:
  // The mesh must outlive the crowd.
  explicit NavCrowd(const NavMeshData& mesh, const NavCrowdSettings& settings = {});
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // A new agent at the mesh point nearest `position` (within the mesh's query extents); with no mesh near it
  // stands off the mesh (isOnNavMesh false) until Warp or Follow finds it one. kNoNavAgent, with an error
  // logged, only when the crowd is full and may not grow.
  NavAgentId AddAgent(const Vector3& position, const NavAgentParams& params);
  void RemoveAgent(NavAgentId id);
  bool Contains(NavAgentId id) const;

  // Heads for the mesh point nearest `target`. Cheap to call every frame: a target that moves a little slides the
  // end of the current corridor; a path search is only queued when it moved far. False when the agent is off the
  // mesh or no mesh is near the target.
  bool SetTarget(NavAgentId id, const Vector3& target);
  void ResetTarget(NavAgentId id);  // forget the path; the agent brakes
  // Stopped agents keep their path but brake to a halt; clearing resumes along it.
  void SetStopped(NavAgentId id, bool stopped);
  // Teleports to the mesh point nearest `position` and searches again for its target. False, and the agent is off
  // the mesh until it is found near the mesh again, when no mesh is near.
  bool Warp(NavAgentId id, const Vector3& position);
  // Something else moved the agent (physics, a tween, game code): a short move slides it over the mesh, a long one
  // or a blocked slide places it at the mesh point nearest `position`, as Warp does. Returns where it stands.
  Vector3 Follow(NavAgentId id, const Vector3& position);
  void SetParams(NavAgentId id, const NavAgentParams& params);

  // Steers and moves every agent by dt seconds.
  void Update(float dt);

  const NavAgentParams& params(NavAgentId id) const;
  Vector3 position(NavAgentId id) const;
  Vector3 velocity(NavAgentId id) const;         // actual, after avoidance and acceleration limits
  Vector3 desiredVelocity(NavAgentId id) const;  // along the path, before avoidance
  Vector3 target(NavAgentId id) const;           // the mesh point it heads for; its position without a target
  Vector3 steeringTarget(NavAgentId id) const;   // the next corner of its path
  bool isOnNavMesh(NavAgentId id) const;
  bool isStopped(NavAgentId id) const;
  bool hasTarget(NavAgentId id) const;
  bool hasPath(NavAgentId id) const;      // a corridor toward the target exists (maybe still being searched)
  bool pathPending(NavAgentId id) const;  // the search for the target is not finished
  bool pathPartial(NavAgentId id) const;  // the target cannot be reached; the path ends as near as it gets
  // Along the path corners from the agent to the target; past the corners it knows, the straight distance.
  // 0 without a target; infinity off the mesh.
  float remainingDistance(NavAgentId id) const;

int agentCount() const;
  int capacity() const;
  long long searchCount() const;  // path searches started so far (the rest of the target moves slid)

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
