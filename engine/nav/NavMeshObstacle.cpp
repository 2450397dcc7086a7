/*
 * Registers the box with the navigation service while enabled and turns it into the world-space
 * volume each bake carves.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/nav/NavigationService.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(NavMeshObstacle) {
  f.Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("carvingTimeToStationary", &NavMeshObstacle::carvingTimeToStationary);
}

void NavMeshObstacle::OnEnable() { NavigationService::Get().AddObstacle(this); }

void NavMeshObstacle::OnDisable() {
  // Find does not create a missing service, which Get would do just to unregister.
  if (NavigationService* nav = NavigationService::Find()) nav->RemoveObstacle(this);
}

NavMeshBox NavMeshObstacle::worldBox() const {
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  NavMeshBox b;
  b.center = t->TransformPoint(center);
  b.rotation = t->rotation();
  // Absolute scale keeps a mirrored object's half extents positive: size 2 under scale -3 gives 3.
  b.halfExtents = Vector3::Scale(size * 0.5f, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  b.walkable = false;
  return b;
}

}  // namespace engine
