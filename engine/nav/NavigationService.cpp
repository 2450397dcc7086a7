/*
 * Keeps one baked mesh and one crowd in step with the registered surfaces, obstacles and agents.
 * Changes only set dirty_; the next access through EnsureMesh does the bake, so several changes in
 * a row cost one bake. Replacing the mesh raises meshVersion_, and an agent whose seatedVersion_
 * differs gets a new place in the crowd through Seat. OnUpdate runs the whole cycle once a frame:
 * watch obstacles, bake, prepare agents, step the crowd, write the results back.
 */
#include "engine/nav/NavigationService.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

NavigationService::NavigationService() : settings_(NavigationSettings::FromContent()) {}

NavigationService::~NavigationService() {
  // Agents can outlive the service. With the flag left set, AddAgent on a later service would
  // return early and never list them.
  for (NavMeshAgent* a : agents_) a->registered_ = false;
}

NavigationService& NavigationService::Get() { return Runtime::Current()->GetService<NavigationService>(); }

NavigationService* NavigationService::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindService<NavigationService>() : nullptr;
}

void NavigationService::AddSurface(NavMeshSurface* s) {
  if (std::find(surfaces_.begin(), surfaces_.end(), s) == surfaces_.end()) surfaces_.push_back(s);
  dirty_ = true;
}

void NavigationService::RemoveSurface(NavMeshSurface* s) {
  auto it = std::find(surfaces_.begin(), surfaces_.end(), s);
  if (it == surfaces_.end()) return;
  surfaces_.erase(it);
  dirty_ = true;
}

void NavigationService::AddObstacle(NavMeshObstacle* o) {
  auto same = [o](const WatchedObstacle& w) { return w.obstacle == o; };
  // Watching starts from the current transform version with moved false, so only later moves start
  // the timer.
  if (std::find_if(obstacles_.begin(), obstacles_.end(), same) == obstacles_.end())
    obstacles_.push_back({o, o->transform()->changeVersion(), Time::time(), false});
  dirty_ = true;
}

void NavigationService::RemoveObstacle(NavMeshObstacle* o) {
  auto same = [o](const WatchedObstacle& w) { return w.obstacle == o; };
  auto it = std::find_if(obstacles_.begin(), obstacles_.end(), same);
  if (it == obstacles_.end()) return;
  obstacles_.erase(it);
  dirty_ = true;
}

void NavigationService::AddAgent(NavMeshAgent* a) {
  if (a->registered_) return;
  agents_.push_back(a);
  a->registered_ = true;
  // meshVersion_ starts at 1 and counts up, so 0 means not seated.
  a->seatedVersion_ = 0;  // seated in the current crowd at its next use
  a->id_ = kNoNavAgent;
}

void NavigationService::RemoveAgent(NavMeshAgent* a) {
  if (!a->registered_) return;
  // An id is valid only in the crowd it came from. After a mesh change the old id could belong to
  // another agent, so the version is compared first.
  if (crowd_ && a->seatedVersion_ == meshVersion_ && a->id_ != kNoNavAgent) crowd_->RemoveAgent(a->id_);
  agents_.erase(std::find(agents_.begin(), agents_.end(), a));
  a->registered_ = false;
  a->id_ = kNoNavAgent;
  a->seatedVersion_ = 0;
}

NavCrowd* NavigationService::Seat(NavMeshAgent& a) {
  EnsureMesh();
  if (!crowd_ || !a.registered_) return nullptr;
  // Bake first, compare versions second: EnsureMesh may replace the crowd and raise meshVersion_,
  // which makes the earlier seat stale.
  if (a.seatedVersion_ != meshVersion_) a.OnSeated(*crowd_, crowd_->AddAgent(a.Feet(), a.Params()), meshVersion_);
  return crowd_.get();
}

const NavMeshData* NavigationService::navMesh() {
  EnsureMesh();
  return mesh_.get();
}

NavCrowd* NavigationService::crowd() {
  EnsureMesh();
  return crowd_.get();
}

void NavigationService::EnsureMesh() {
  if (dirty_) Bake();
}

bool NavigationService::Bake() {
  // Cleared before the work, so a failed bake is not repeated on every access; the next change
  // sets it again.
  dirty_ = false;
  // The bake carves obstacles where they stand now, which settles any move still waiting for its
  // rest time.
  for (WatchedObstacle& w : obstacles_) {
    w.version = w.obstacle->transform()->changeVersion();
    w.moved = false;
  }
  if (surfaces_.empty()) {
    // Without surfaces, a mesh given to SetNavMesh stays in use, while one baked from surfaces
    // that are now gone is dropped.
    if (!explicitMesh_) ReplaceMesh(nullptr);
    return mesh_ != nullptr;
  }
  NavMeshGeometry geometry;
  const NavMeshBuildSettings* chosen = &settings_.bake;
  for (NavMeshSurface* s : surfaces_) {
    s->CollectSources(geometry);
    // One mesh has one set of settings: the first overriding surface in registration order wins.
    // If the second and third of three surfaces override, the second's settings apply to all.
    if (s->overrideSettings && chosen == &settings_.bake) chosen = &s->settings;
  }
  for (const WatchedObstacle& w : obstacles_) geometry.AddCarve(w.obstacle->worldBox());

  NavMeshBuildResult result = NavMeshBuilder::Build(geometry, *chosen);
  ++bakes_;
  lastBakeMs_ = result.milliseconds;
  lastBakeError_ = result.error;
  explicitMesh_ = false;
  if (!result) Debug::LogError("Navigation: cannot bake the navigation mesh: " + result.error);
  ReplaceMesh(std::move(result.navMesh));
  return mesh_ != nullptr;
}

void NavigationService::SetNavMesh(std::unique_ptr<NavMeshData> mesh) {
  dirty_ = false;
  explicitMesh_ = mesh != nullptr;
  ReplaceMesh(std::move(mesh));
}

void NavigationService::ReplaceMesh(std::unique_ptr<NavMeshData> mesh) {
  // Going from no mesh to no mesh leaves the version alone.
  if (!mesh && !mesh_) return;
  // The crowd is built on the mesh, so it has to go before the mesh it uses is released.
  crowd_.reset();
  mesh_ = std::move(mesh);
  if (mesh_) crowd_ = std::make_unique<NavCrowd>(*mesh_, settings_.crowd);
  ++meshVersion_;  // every agent is seated afresh at its next use
  // Ids from the old crowd mean nothing in the new one.
  for (NavMeshAgent* a : agents_) a->id_ = kNoNavAgent;
}

void NavigationService::WatchObstacles() {
  const float now = Time::time();
  for (WatchedObstacle& w : obstacles_) {
    const uint64_t v = w.obstacle->transform()->changeVersion();
    if (v != w.version) {
      // Each further move restarts the wait. With a rest time of 0.5 s and a last move seen at
      // 10.0 s, the carve is due from 10.5 s.
      w.version = v;
      w.movedAt = now;
      w.moved = true;
    } else if (w.moved && now - w.movedAt >= w.obstacle->carvingTimeToStationary) {
      dirty_ = true;  // came to rest: carve where it now stands
    }
  }
}

void NavigationService::OnUpdate() {
  WatchObstacles();
  EnsureMesh();
  if (!crowd_) return;
  // All agents are prepared before the single crowd step, and transforms are written only after
  // it, so the step works from one consistent set of inputs.
  for (NavMeshAgent* a : agents_) {
    if (a->seatedVersion_ != meshVersion_) Seat(*a);
    a->PrepareStep(*crowd_);
  }
  const float dt = Time::deltaTime();
  crowd_->Update(dt);
  for (NavMeshAgent* a : agents_) a->FinishStep(*crowd_, dt);
}

}  // namespace engine
