/*
 * Ties a game object to one agent in the shared crowd, translating between the object's position
 * and the agent's feet, which lie baseOffset lower. Most calls first pass through Ready, which has
 * the service seat the agent. Around each crowd update, PrepareStep must run before, to send
 * changed settings and outside moves in, and FinishStep after, to write the result back. lastFeet_
 * and writtenVersion_ remember the last synchronised state, which is how the agent's own writes
 * are told from moves made by others.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Rigidbody.h"

ENGINE_ENUM_NAMES(engine::NavObstacleAvoidance, {"None", 0}, {"LowQuality", 1}, {"MedQuality", 2},
                  {"GoodQuality", 3}, {"HighQuality", 4})

namespace engine {

ENGINE_DEFINE_COMPONENT(NavMeshAgent) {
  f.Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
      .Method("ResetPath", &NavMeshAgent::ResetPath);
}

namespace {
// A body this close above or below the mesh has landed: the agent may walk it again.
constexpr float kLandedGap = 0.5f;

// Compares field by field, so a field added to NavAgentParams must be added here too, or
// PrepareStep will not notice when it alone changes.
bool SameParams(const NavAgentParams& a, const NavAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.speed == b.speed && a.acceleration == b.acceleration &&
         a.stoppingDistance == b.stoppingDistance && a.separationWeight == b.separationWeight &&
         a.obstacleAvoidance == b.obstacleAvoidance;
}
}  // namespace

// Covers an agent destroyed while still registered, which would leave the service with a dangling
// pointer.
NavMeshAgent::~NavMeshAgent() {
  if (registered_)
    if (NavigationService* nav = NavigationService::Find()) nav->RemoveAgent(this);
}

NavAgentParams NavMeshAgent::Params() const {
  // Radius and height grow with the object, as a bigger body needs more room.
  const Vector3 s = transform()->lossyScale();
  NavAgentParams p;
  // The wider horizontal axis decides, and mirrored scales count by size: radius 0.5 at scale (2,
  // 1, -3) gives 1.5. The floor of 0.01 keeps a flattened object from getting a zero radius.
  // separationWeight is not set here and keeps its default.
  p.radius = std::max(0.01f, radius * std::max(std::fabs(s.x), std::fabs(s.z)));
  p.height = std::max(0.01f, height * std::fabs(s.y));
  p.speed = std::max(0.f, speed);
  p.acceleration = std::max(0.f, acceleration);
  p.stoppingDistance = std::max(0.f, stoppingDistance);
  p.obstacleAvoidance = obstacleAvoidanceType;
  return p;
}

Vector3 NavMeshAgent::Feet() const { return transform()->position() - Vector3(0.f, baseOffset, 0.f); }

void NavMeshAgent::OnEnable() {
  body_.Reset(GetComponent<Rigidbody>());
  NavigationService::Get().AddAgent(this);
}

// Components added after the agent in the same frame (a Rigidbody) are found here.
void NavMeshAgent::Start() {
  if (!body_) body_.Reset(GetComponent<Rigidbody>());
}

void NavMeshAgent::OnDisable() {
  if (NavigationService* nav = NavigationService::Find()) nav->RemoveAgent(this);
  hasDestination_ = false;
  holding_ = false;
}

void NavMeshAgent::OnSeated(NavCrowd& crowd, NavAgentId id, unsigned meshVersion) {
  id_ = id;
  seatedVersion_ = meshVersion;
  // The baseline for PrepareStep, which from here on sends only differences.
  sent_ = Params();
  writtenVersion_ = transform()->changeVersion();
  lastFeet_ = Feet();
  if (id_ == kNoNavAgent) return;
  if (!crowd.isOnNavMesh(id_)) {
    if (!warnedOffMesh_)
      Debug::LogWarning("NavMeshAgent: \"" + gameObject()->name() + "\" is not close enough to the navigation mesh");
    warnedOffMesh_ = true;
    return;
  }
  // The crowd's point, not the object's: FinishStep then leaves the object where it stands until
  // the agent really moves.
  lastFeet_ = crowd.position(id_);
  if (hasDestination_) crowd.SetTarget(id_, requested_);  // a new mesh: search again
}

NavCrowd* NavMeshAgent::Ready() const {
  if (!registered_ || !isActiveAndEnabled()) return nullptr;
  NavigationService* nav = NavigationService::Find();
  if (!nav) return nullptr;
  // Seat takes a mutable agent, hence the cast in a const method. id_ is tested only afterwards,
  // because seating can assign a new one through OnSeated.
  NavCrowd* crowd = nav->Seat(const_cast<NavMeshAgent&>(*this));
  return crowd && id_ != kNoNavAgent ? crowd : nullptr;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  NavCrowd* crowd = Ready();
  if (!crowd || !crowd->isOnNavMesh(id_)) {
    Debug::LogError("NavMeshAgent: \"SetDestination\" can only be called on an active agent that has been placed "
                    "on a navigation mesh (" + gameObject()->name() + ")");
    return false;
  }
  if (!crowd->SetTarget(id_, target)) return false;
  // Stored only once accepted, so a refused target leaves the earlier request in place. It is the
  // raw point, not the mesh point found for it, so OnSeated can look it up afresh on another mesh.
  requested_ = target;
  hasDestination_ = true;
  return true;
}

Vector3 NavMeshAgent::destination() const {
  // The crowd's answer is the mesh point nearest the request, so it can differ from what
  // SetDestination was given.
  if (NavCrowd* crowd = Ready(); crowd && crowd->hasTarget(id_)) return crowd->target(id_);
  return hasDestination_ ? requested_ : transform()->position();
}

void NavMeshAgent::ResetPath() {
  // Cleared even without a crowd, or a later seating would send the old destination again.
  hasDestination_ = false;
  if (NavCrowd* crowd = Ready()) crowd->ResetTarget(id_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavCrowd* crowd = Ready();
  if (!crowd || !crowd->Warp(id_, position - Vector3(0.f, baseOffset, 0.f))) return false;
  lastFeet_ = crowd->position(id_);
  transform()->setPosition(lastFeet_ + Vector3(0.f, baseOffset, 0.f));
  // Marks the move as the agent's own; otherwise the next PrepareStep would take it for an outside
  // one.
  writtenVersion_ = transform()->changeVersion();
  return true;
}

bool NavMeshAgent::isOnNavMesh() const {
  NavCrowd* crowd = Ready();
  return crowd && crowd->isOnNavMesh(id_);
}

bool NavMeshAgent::hasPath() const {
  NavCrowd* crowd = Ready();
  return crowd && crowd->hasPath(id_);
}

bool NavMeshAgent::pathPending() const {
  NavCrowd* crowd = Ready();
  return crowd && crowd->pathPending(id_);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  NavCrowd* crowd = Ready();
  // A target just requested does not count as a path yet, so the status stays PathInvalid until a
  // crowd update takes it up.
  if (!crowd || !crowd->hasPath(id_)) return NavMeshPathStatus::PathInvalid;
  return crowd->pathPartial(id_) ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
  NavCrowd* crowd = Ready();
  // An unseated agent with a destination must not look as if it had arrived, hence infinity rather
  // than 0.
  if (!crowd) return hasDestination_ ? std::numeric_limits<float>::infinity() : 0.f;
  return crowd->remainingDistance(id_);
}

Vector3 NavMeshAgent::velocity() const {
  NavCrowd* crowd = Ready();
  return crowd ? crowd->velocity(id_) : Vector3();
}

Vector3 NavMeshAgent::desiredVelocity() const {
  NavCrowd* crowd = Ready();
  return crowd ? crowd->desiredVelocity(id_) : Vector3();
}

Vector3 NavMeshAgent::steeringTarget() const {
  NavCrowd* crowd = Ready();
  return crowd ? crowd->steeringTarget(id_) : transform()->position();
}

Vector3 NavMeshAgent::nextPosition() const {
  NavCrowd* crowd = Ready();
  return crowd ? crowd->position(id_) + Vector3(0.f, baseOffset, 0.f) : transform()->position();
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
  path.ClearCorners();
  NavCrowd* crowd = Ready();
  NavigationService* nav = NavigationService::Find();
  const NavMeshData* mesh = nav ? nav->navMesh() : nullptr;
  return crowd && mesh && crowd->isOnNavMesh(id_) && mesh->CalculatePath(crowd->position(id_), target, path);
}

void NavMeshAgent::PrepareStep(NavCrowd& crowd) {
  if (id_ == kNoNavAgent) return;
  if (const NavAgentParams p = Params(); !SameParams(p, sent_)) {
    crowd.SetParams(id_, p);
    sent_ = p;
  }
  Transform* t = transform();
  Rigidbody* body = body_.get();
  const bool dynamicBody = body && body->isActiveAndEnabled() && !body->isKinematic;

  if (updatePosition && t->changeVersion() != writtenVersion_) {
    const Vector3 feet = Feet();
    // The version also changes when the object only turns, so the distance decides whether it was
    // moved.
    if ((feet - lastFeet_).sqrMagnitude() > 1e-8f) lastFeet_ = crowd.Follow(id_, feet);
    writtenVersion_ = t->changeVersion();
  }

  holding_ = false;
  if (updatePosition && dynamicBody) {
    const bool wantsToWalk = !stopped_ && hasDestination_ && crowd.isOnNavMesh(id_);
    // With the agent at height 1, feet at 1.4 have landed (gap 0.4), while feet at 1.6 are still
    // in the air.
    const bool landed = std::fabs(Feet().y - crowd.position(id_).y) <= kLandedGap;
    if (wantsToWalk && landed) {
      // Hands the object from physics to the agent. The next step then sees no dynamic body and
      // skips this branch, unless something makes the body dynamic again.
      body->isKinematic = true;
    } else {
      holding_ = true;  // physics moves the object; the agent only follows
    }
  }
  // Stopping rather than resetting keeps the path, so a held agent can resume once its body lands.
  crowd.SetStopped(id_, stopped_ || holding_);
}

void NavMeshAgent::FinishStep(NavCrowd& crowd, float dt) {
  // While physics holds the object, writing the agent's position would fight the body.
  if (id_ == kNoNavAgent || holding_ || !crowd.isOnNavMesh(id_)) return;
  Transform* t = transform();
  const Vector3 at = crowd.position(id_);
  bool wrote = false;
  if (updatePosition && (at - lastFeet_).sqrMagnitude() > 1e-10f) {
    t->setPosition(at + Vector3(0.f, baseOffset, 0.f));
    lastFeet_ = at;
    wrote = true;
  }
  if (updateRotation && dt > 0.f) {
    Vector3 v = crowd.velocity(id_);
    // Only the heading counts, so an agent on a slope stays upright.
    v.y = 0.f;
    // Below a speed of 0.01 the direction is mostly noise, so the object keeps its facing.
    if (v.sqrMagnitude() > 1e-4f) {
      const Quaternion want = Quaternion::LookRotation(v);
      const Quaternion now = t->rotation();
      if (now != want) {
        // The turn is capped per step: angularSpeed 120 with dt 0.02 allows 2.4.
        t->setRotation(Quaternion::RotateTowards(now, want, angularSpeed * dt));
        wrote = true;
      }
    }
  }
  if (wrote) writtenVersion_ = t->changeVersion();
}

}  // namespace engine
