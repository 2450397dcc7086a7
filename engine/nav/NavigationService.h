// The navigation of one runtime, as a Service: the mesh baked from the enabled NavMeshSurfaces (again whenever a
// surface or obstacle changes, just before the mesh is next used) and the crowd that steers every NavMeshAgent.
//
// Agents move once a frame in OnUpdate, after every behaviour's Update (where the game sets destinations) and
// before LateUpdate (cameras and tweens see where they went). Order inside OnUpdate: re-carve obstacles that came
// to rest -> bake if anything changed -> each agent picks up its setting changes and any move made by others
// (physics, tweens, code) -> the crowd steps by Time::deltaTime() -> each agent writes its transform.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Service.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationSettings.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

class NavigationService : public Service {
 public:
  NavigationService();
  ~NavigationService() override;

  static NavigationService& Get();    // the current runtime's (created when missing)
  [[nodiscard]] static NavigationService* Find();   // the current runtime's, if it exists

  int priority() const override { return 100; }  // OnUpdate: first, after the physics world's steps
  void OnUpdate() override;

  // The mesh in use, baked first when something changed; null when no surface bakes.
  const NavMeshData* navMesh();
  // The crowd on that mesh; null without one.
  NavCrowd* crowd();
  // Bakes now from every enabled surface and obstacle. False, with the error logged, when nothing could bake.
  bool Bake();
  // Uses a mesh baked elsewhere until a surface or obstacle next changes (benchmarks, tools).
  void SetNavMesh(std::unique_ptr<NavMeshData> mesh);
  // Something that shapes the mesh changed: bake before the mesh is next used.
  void MarkDirty() { dirty_ = true; }

  const NavigationSettings& settings() const { return settings_; }
  double lastBakeMilliseconds() const { return lastBakeMs_; }
  const std::string& lastBakeError() const { return lastBakeError_; }
  int bakeCount() const { return bakes_; }
  // Bumped whenever the mesh (and so the crowd) is replaced.
  unsigned meshVersion() const { return meshVersion_; }

  // Registration, from the components' OnEnable / OnDisable.
  void AddSurface(NavMeshSurface* s);
  void RemoveSurface(NavMeshSurface* s);
  void AddObstacle(NavMeshObstacle* o);
  void RemoveObstacle(NavMeshObstacle* o);
  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);
  // Places `a` in the current crowd if it is not there yet; the crowd, or null when there is no mesh.
  NavCrowd* Seat(NavMeshAgent& a);

 private:
  struct WatchedObstacle {
    NavMeshObstacle* obstacle;
    uint64_t version;     // its transform's changeVersion when last looked at
    float movedAt;        // game time of its last move
    bool moved;           // moved since the last bake
  };

  void EnsureMesh();
  void ReplaceMesh(std::unique_ptr<NavMeshData> mesh);
  void WatchObstacles();

  NavigationSettings settings_;
  std::unique_ptr<NavMeshData> mesh_;
  std::unique_ptr<NavCrowd> crowd_;  // declared after the mesh: destroyed first
  std::vector<NavMeshSurface*> surfaces_;
  std::vector<WatchedObstacle> obstacles_;
  std::vector<NavMeshAgent*> agents_;
  bool dirty_ = false;
  bool explicitMesh_ = false;
  unsigned meshVersion_ = 1;
  double lastBakeMs_ = 0.0;
  std::string lastBakeError_;
  int bakes_ = 0;
};

}  // namespace engine
