// Marks what a navigation mesh is baked from: the static colliders under this object (or in every loaded scene),
// the boxes listed here and geometry added by code. The mesh is baked when the surface is enabled, before the
// mesh is next used; colliders on objects with a NavMeshAgent or NavMeshObstacle never bake.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

enum class NavMeshCollectObjects {
  Children,  // this object and its children
  All,       // every loaded scene
};

class NavMeshSurface : public Behaviour {
  ENGINE_COMPONENT(NavMeshSurface, engine::Behaviour)
 public:
  NavMeshCollectObjects collectObjects = NavMeshCollectObjects::Children;
  int layerMask = ~0;           // colliders on these layers bake
  bool useColliders = true;     // false: only `boxes` and `geometry` bake
  std::vector<NavMeshBox> boxes;  // solid boxes in this object's space, walkable on top unless marked not
  bool overrideSettings = false;  // use `settings` instead of the project's (content/settings/navigation.json)
  NavMeshBuildSettings settings;

  // Extra world-space triangles and carves added by code (not copied by Instantiate). Call BuildNavMesh after
  // changing them while the surface is enabled.
  NavMeshGeometry geometry;

  // Bakes the mesh again now (also bindable from content, e.g. after a level piece moved).
  void BuildNavMesh();
  // Appends what this surface contributes to a bake.
  void CollectSources(NavMeshGeometry& out) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
