#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavMeshInternal.h"

namespace engine {

void NavCrowdSettings::DeclareFields(FieldList<NavCrowdSettings>& f) {
  f.Field("maxAgents", &NavCrowdSettings::maxAgents)
      .Field("growable", &NavCrowdSettings::growable)
      .Field("maxAgentRadius", &NavCrowdSettings::maxAgentRadius);
}

namespace {

// A target that moved less than this share of its distance to the agent (and at least kMinResearch) only slides
// the end of the corridor; a farther move searches again. Far chasers thus re-search rarely, near ones often.
constexpr float kResearchShare = 0.25f;
constexpr float kMinResearch = 1.f;

struct CrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdFree>;

dtCrowdAgentParams ToDetour(const NavAgentParams& p, float maxSpeed) {
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.acceleration;
  d.maxSpeed = maxSpeed;
  d.collisionQueryRange = p.radius * 12.f;
  d.pathOptimizationRange = p.radius * 30.f;
  d.separationWeight = p.separationWeight;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (p.obstacleAvoidance != NavObstacleAvoidance::None) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  if (p.separationWeight > 0.f) d.updateFlags |= DT_CROWD_SEPARATION;
  d.obstacleAvoidanceType =
      static_cast<unsigned char>(std::max(0, static_cast<int>(p.obstacleAvoidance) - 1));
  d.queryFilterType = 0;
  return d;
}

float Distance2D(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

struct NavCrowd::Impl {
  struct Agent {
    int index = -1;  // slot in the Detour crowd; -1 once removed
    NavAgentParams params;
    bool stopped = false;
    bool hasTarget = false;
    float searched[3] = {0, 0, 0};  // the target when its path was last searched
    // A small move of the target while its search is in flight: applied once the path arrives.
    bool pending = false;
    float pendingPos[3] = {0, 0, 0};
  };

  NavMeshData::Impl& mesh;
  NavCrowdSettings settings;
  CrowdPtr crowd;
  int capacity = 0;
  std::vector<Agent> agents;  // by id; ids are never reused within a crowd
  int live = 0;
  long long searches = 0;
  // The last target asked for and the mesh point found for it.
  Vector3 lastTarget;
  bool lastTargetValid = false;
  dtPolyRef lastTargetRef = 0;
  float lastTargetNearest[3] = {0, 0, 0};

  Impl(const NavMeshData& m, const NavCrowdSettings& s) : mesh(m.impl()), settings(s) {
    capacity = std::max(1, s.maxAgents);
    crowd = Create(capacity);
  }

  CrowdPtr Create(int maxAgents) const {
    CrowdPtr c(dtAllocCrowd());
    if (!c || !c->init(maxAgents, settings.maxAgentRadius, mesh.mesh))
      throw std::runtime_error("cannot create a navigation crowd of " + std::to_string(maxAgents) + " agents");
    // Low, medium, good and high quality avoidance, as NavObstacleAvoidance lists them after None.
    static constexpr unsigned char kSampling[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
      dtObstacleAvoidanceParams p = *c->getObstacleAvoidanceParams(i);
      p.velBias = 0.5f;
      p.adaptiveDivs = kSampling[i][0];
      p.adaptiveRings = kSampling[i][1];
      p.adaptiveDepth = kSampling[i][2];
      c->setObstacleAvoidanceParams(i, &p);
    }
    c->getEditableFilter(0)->setIncludeFlags(kNavPolyWalk);
    return c;
  }

  Agent* Find(NavAgentId id) {
    if (id < 0 || id >= static_cast<int>(agents.size()) || agents[id].index < 0) return nullptr;
    return &agents[id];
  }
  const Agent* Find(NavAgentId id) const { return const_cast<Impl*>(this)->Find(id); }
  dtCrowdAgent* Detour(const Agent& a) { return crowd->getEditableAgent(a.index); }
  const dtCrowdAgent* Detour(const Agent& a) const { return crowd->getAgent(a.index); }

  // Doubles the capacity: a new Detour crowd, every agent re-added where it stands, heading where it headed.
  bool Grow() {
    const int bigger = capacity * 2;
    CrowdPtr next = Create(bigger);
    for (Agent& a : agents) {
      if (a.index < 0) continue;
      const dtCrowdAgent* old = crowd->getAgent(a.index);
      const int idx = next->addAgent(old->npos, &old->params);
      if (idx < 0) return false;
      dtCrowdAgent* ag = next->getEditableAgent(idx);
      dtVcopy(ag->vel, old->vel);
      if (old->state != DT_CROWDAGENT_STATE_WALKING) {
        ag->state = DT_CROWDAGENT_STATE_INVALID;
        ag->corridor.reset(0, old->npos);
      } else if (old->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
        next->requestMoveVelocity(idx, old->targetPos);
      } else if (old->targetState != DT_CROWDAGENT_TARGET_NONE && old->targetState != DT_CROWDAGENT_TARGET_FAILED) {
        next->requestMoveTarget(idx, old->targetRef, old->targetPos);
      }
      a.index = idx;
    }
    crowd = std::move(next);
    capacity = bigger;
    return true;
  }

  // Puts a Detour agent that stands at `pos` back on the mesh, motionless, its corridor starting afresh.
  static void Place(dtCrowdAgent& ag, dtPolyRef ref, const float* pos) {
    ag.corridor.reset(ref, pos);
    ag.boundary.reset();
    ag.partial = false;
    ag.topologyOptTime = 0.f;
    ag.targetReplanTime = 0.f;
    ag.nneis = 0;
    ag.ncorners = 0;
    ag.desiredSpeed = 0.f;
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.disp, 0, 0, 0);
    dtVcopy(ag.npos, pos);
    ag.state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
  }

  // Heads `a` for the mesh point `pos` (on polygon `ref`), searching only when the target moved far.
  bool Retarget(Agent& a, dtPolyRef ref, const float* pos) {
    dtCrowdAgent* ag = Detour(a);
    a.hasTarget = true;
    a.pending = false;
    const float moved = Distance2D(pos, a.searched);
    const bool small = moved <= std::max(kMinResearch, kResearchShare * Distance2D(ag->npos, pos));
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && small) {
      // Slide the corridor's end; keep it only if it got all the way (no wall in between).
      if (ag->corridor.moveTargetPosition(pos, mesh.query, &mesh.filter) &&
          dtVdist2DSqr(ag->corridor.getTarget(), pos) < 1e-4f) {
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        ag->targetRef = ag->corridor.getLastPoly();
        return true;
      }
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
               ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE) {
      // Not searched yet: the search takes the new end as it is.
      ag->targetRef = ref;
      dtVcopy(ag->targetPos, pos);
      return true;
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH && small) {
      // Restarting would starve chasers of a path; the result is corrected when it arrives.
      a.pending = true;
      dtVcopy(a.pendingPos, pos);
      return true;
    }
    if (!crowd->requestMoveTarget(a.index, ref, pos)) return false;
    ++searches;
    dtVcopy(a.searched, pos);
    return true;
  }

  // Puts `a` at the mesh point nearest `position`, heading on for its target; off the mesh when none is near.
  bool Relocate(Agent& a, const Vector3& position) {
    dtCrowdAgent* ag = Detour(a);
    float nearest[3];
    const dtPolyRef ref = mesh.Nearest(position, mesh.extents, nearest);
    const bool hadTarget = a.hasTarget && ag->targetState != DT_CROWDAGENT_TARGET_NONE;
    const float target[3] = {a.pending ? a.pendingPos[0] : ag->targetPos[0],
                             a.pending ? a.pendingPos[1] : ag->targetPos[1],
                             a.pending ? a.pendingPos[2] : ag->targetPos[2]};
    if (!ref) {
      const float p[3] = {position.x, position.y, position.z};
      Place(*ag, 0, p);
      return false;
    }
    Place(*ag, ref, nearest);
    float onMesh[3];
    const dtPolyRef targetRef = hadTarget ? mesh.Nearest(ToVector3(target), mesh.extents, onMesh) : 0;
    a.pending = false;
    if (targetRef) {
      crowd->requestMoveTarget(a.index, targetRef, onMesh);
      ++searches;
      dtVcopy(a.searched, onMesh);
    } else {
      crowd->resetMoveTarget(a.index);
      a.hasTarget = false;
    }
    return true;
  }

  float Remaining(const dtCrowdAgent& ag) const {
    float d = 0.f;
    const float* prev = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
      d += dtVdist(prev, &ag.cornerVerts[i * 3]);
      prev = &ag.cornerVerts[i * 3];
    }
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) d += dtVdist(prev, ag.targetPos);
    return d;
  }
};

NavCrowd::NavCrowd(const NavMeshData& mesh, const NavCrowdSettings& settings)
    : impl_(std::make_unique<Impl>(mesh, settings)) {}
NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::AddAgent(const Vector3& position, const NavAgentParams& params) {
  Impl& m = *impl_;
  if (m.live >= m.capacity) {
    if (!m.settings.growable) {
      Debug::LogError("NavCrowd: full at " + std::to_string(m.capacity) + " agents");
      return kNoNavAgent;
    }
    if (!m.Grow()) {
      Debug::LogError("NavCrowd: cannot grow beyond " + std::to_string(m.capacity) + " agents");
      return kNoNavAgent;
    }
  }
  float nearest[3];
  const dtPolyRef ref = m.mesh.Nearest(position, m.mesh.extents, nearest);
  if (!ref) nearest[0] = position.x, nearest[1] = position.y, nearest[2] = position.z;
  const dtCrowdAgentParams p = ToDetour(params, params.speed);
  const int idx = m.crowd->addAgent(nearest, &p);
  if (idx < 0) {
    Debug::LogError("NavCrowd: cannot add an agent");
    return kNoNavAgent;
  }
  Impl::Place(*m.crowd->getEditableAgent(idx), ref, nearest);
  Impl::Agent a;
  a.index = idx;
  a.params = params;
  m.agents.push_back(a);
  ++m.live;
  return static_cast<NavAgentId>(m.agents.size() - 1);
}

void NavCrowd::RemoveAgent(NavAgentId id) {
  Impl::Agent* a = impl_->Find(id);
  if (!a) return;
  impl_->crowd->removeAgent(a->index);
  a->index = -1;
  --impl_->live;
}

bool NavCrowd::Contains(NavAgentId id) const { return impl_->Find(id) != nullptr; }

bool NavCrowd::SetTarget(NavAgentId id, const Vector3& target) {
  Impl& m = *impl_;
  Impl::Agent* a = m.Find(id);
  if (!a || m.Detour(*a)->state != DT_CROWDAGENT_STATE_WALKING) return false;
  // A crowd chasing one target asks for the same point once per agent: look it up once.
  if (!(m.lastTarget == target) || !m.lastTargetValid) {
    m.lastTarget = target;
    m.lastTargetValid = true;
    m.lastTargetRef = m.mesh.Nearest(target, m.mesh.extents, m.lastTargetNearest);
  }
  if (!m.lastTargetRef) return false;
  return m.Retarget(*a, m.lastTargetRef, m.lastTargetNearest);
}

void NavCrowd::ResetTarget(NavAgentId id) {
  Impl::Agent* a = impl_->Find(id);
  if (!a) return;
  a->hasTarget = false;
  a->pending = false;
  impl_->crowd->resetMoveTarget(a->index);
}

void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
  if (Impl::Agent* a = impl_->Find(id)) a->stopped = stopped;
}

bool NavCrowd::Warp(NavAgentId id, const Vector3& position) {
  Impl::Agent* a = impl_->Find(id);
  float nearest[3];
  if (!a || !impl_->mesh.Nearest(position, impl_->mesh.extents, nearest)) return false;  // left as it was
  return impl_->Relocate(*a, position);
}

Vector3 NavCrowd::Follow(NavAgentId id, const Vector3& position) {
  Impl& m = *impl_;
  Impl::Agent* a = m.Find(id);
  if (!a) return position;
  dtCrowdAgent* ag = m.Detour(*a);
  const float p[3] = {position.x, position.y, position.z};
  // Slides shorter than this stay on the corridor; longer moves (a throw, a teleport) search for the mesh afresh.
  const float slideLimit = std::max(1.f, a->params.radius * 4.f);
  if (ag->state == DT_CROWDAGENT_STATE_WALKING && dtVdist2DSqr(p, ag->npos) <= slideLimit * slideLimit &&
      std::fabs(p[1] - ag->npos[1]) <= m.mesh.extents.y && ag->corridor.movePosition(p, m.mesh.query, &m.mesh.filter) &&
      dtVdist2DSqr(ag->corridor.getPos(), p) <= a->params.radius * a->params.radius + 1e-4f) {
    // Within a radius of where it was put: the rest is the margin the bake keeps from walls.
    dtVcopy(ag->npos, ag->corridor.getPos());
    ag->boundary.reset();
    return ToVector3(ag->npos);
  }
  m.Relocate(*a, position);
  return ToVector3(ag->npos);
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
  Impl::Agent* a = impl_->Find(id);
  if (!a) return;
  a->params = params;
  const dtCrowdAgentParams p = ToDetour(params, params.speed);
  impl_->crowd->updateAgentParameters(a->index, &p);
}

void NavCrowd::Update(float dt) {
  Impl& m = *impl_;
  if (!(dt > 0.f)) return;
  for (Impl::Agent& a : m.agents) {
    if (a.index < 0) continue;
    dtCrowdAgent* ag = m.Detour(a);
    float maxSpeed = a.stopped ? 0.f : a.params.speed;
    if (maxSpeed > 0.f && a.hasTarget && a.params.stoppingDistance > 0.f &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      // The fastest speed that can still brake to a halt at the stopping distance.
      const float room = m.Remaining(*ag) - a.params.stoppingDistance;
      maxSpeed = room <= 0.f ? 0.f : std::min(maxSpeed, std::sqrt(2.f * a.params.acceleration * room));
    }
    ag->params.maxSpeed = maxSpeed;
    // On the final approach avoidance would keep the agent off an end that lies on the mesh's border (the
    // border counts as a wall); the corridor keeps it on the mesh anyway.
    const bool finalApproach = a.hasTarget && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                               m.Remaining(*ag) < 2.f * a.params.radius;
    if (a.params.obstacleAvoidance != NavObstacleAvoidance::None) {
      if (finalApproach) ag->params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
      else ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
  }
  m.crowd->update(dt, nullptr);
  for (Impl::Agent& a : m.agents) {
    if (a.index < 0 || !a.pending) continue;
    const unsigned char state = m.Detour(a)->targetState;
    if (state != DT_CROWDAGENT_TARGET_VALID && state != DT_CROWDAGENT_TARGET_FAILED) continue;
    float nearest[3];
    const dtPolyRef ref = m.mesh.Nearest(ToVector3(a.pendingPos), m.mesh.extents, nearest);
    a.pending = false;
    if (ref) m.Retarget(a, ref, nearest);
  }
}

const NavAgentParams& NavCrowd::params(NavAgentId id) const {
  static const NavAgentParams kNone;
  const Impl::Agent* a = impl_->Find(id);
  return a ? a->params : kNone;
}

Vector3 NavCrowd::position(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  return a ? ToVector3(impl_->Detour(*a)->npos) : Vector3();
}

Vector3 NavCrowd::velocity(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  return a ? ToVector3(impl_->Detour(*a)->vel) : Vector3();
}

Vector3 NavCrowd::desiredVelocity(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  return a ? ToVector3(impl_->Detour(*a)->dvel) : Vector3();
}

Vector3 NavCrowd::target(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  if (!a || !a->hasTarget) return position(id);
  return ToVector3(a->pending ? a->pendingPos : impl_->Detour(*a)->targetPos);
}

Vector3 NavCrowd::steeringTarget(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  if (!a || !a->hasTarget) return position(id);
  const dtCrowdAgent* ag = impl_->Detour(*a);
  return ag->ncorners > 0 ? ToVector3(ag->cornerVerts) : ToVector3(ag->targetPos);
}

bool NavCrowd::isOnNavMesh(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  return a && impl_->Detour(*a)->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavCrowd::isStopped(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  return a && a->stopped;
}

bool NavCrowd::hasTarget(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  return a && a->hasTarget;
}

bool NavCrowd::hasPath(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  if (!a || !a->hasTarget) return false;
  const dtCrowdAgent* ag = impl_->Detour(*a);
  return ag->targetState == DT_CROWDAGENT_TARGET_VALID || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavCrowd::pathPending(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  return a && a->hasTarget && Pending(impl_->Detour(*a)->targetState);
}

bool NavCrowd::pathPartial(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  return a && a->hasTarget && impl_->Detour(*a)->partial;
}

float NavCrowd::remainingDistance(NavAgentId id) const {
  const Impl::Agent* a = impl_->Find(id);
  if (!a || !a->hasTarget) return 0.f;
  const dtCrowdAgent* ag = impl_->Detour(*a);
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) return std::numeric_limits<float>::infinity();
  return impl_->Remaining(*ag);
}

int NavCrowd::agentCount() const { return impl_->live; }
int NavCrowd::capacity() const { return impl_->capacity; }
long long NavCrowd::searchCount() const { return impl_->searches; }

}  // namespace engine
