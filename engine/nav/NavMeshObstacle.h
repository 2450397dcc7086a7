// A box that carves a hole in the navigation mesh, the agent radius kept clear around it. Enabling, disabling or
// destroying it re-bakes the mesh before its next use; after a move it is carved again once it has stayed put
// for `carvingTimeToStationary` seconds (a full bake each time: for pieces that move now and then).
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

class NavMeshObstacle : public Behaviour {
  ENGINE_COMPONENT(NavMeshObstacle, engine::Behaviour)
 public:
  Vector3 center;             // in the object's space
  Vector3 size{1, 1, 1};      // in the object's space
  float carvingTimeToStationary = 0.5f;

  // The carved box in world space.
  NavMeshBox worldBox() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
