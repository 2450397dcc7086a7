/*
 * Gathers the triangles and carves one surface contributes to a bake. Enabling registers the
 * surface with the navigation service, which calls CollectSources on each registered surface and
 * builds one mesh from the combined result. Colliders come first, then the listed boxes moved into
 * world space, then the geometry added by code.
 */
#include "engine/nav/NavMeshSurface.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Collider.h"

ENGINE_ENUM_NAMES(engine::NavMeshCollectObjects, {"Children", 0}, {"All", 1})

namespace engine {

ENGINE_DEFINE_COMPONENT(NavMeshSurface) {
  f.Field("collectObjects", &NavMeshSurface::collectObjects)
      .Field("layerMask", &NavMeshSurface::layerMask)
      .Field("useColliders", &NavMeshSurface::useColliders)
      .Field("boxes", &NavMeshSurface::boxes)
      .Field("overrideSettings", &NavMeshSurface::overrideSettings)
      .Field("settings", &NavMeshSurface::settings)
      .Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

void NavMeshSurface::OnEnable() { NavigationService::Get().AddSurface(this); }

void NavMeshSurface::OnDisable() {
  if (NavigationService* nav = NavigationService::Find()) nav->RemoveSurface(this);
}

void NavMeshSurface::BuildNavMesh() {
  // Bakes read registered surfaces only, so a disabled one would add nothing.
  if (!isActiveAndEnabled()) return;
  NavigationService::Get().Bake();
}

void NavMeshSurface::CollectSources(NavMeshGeometry& out) const {
  if (useColliders) {
    const std::vector<Collider*> colliders = collectObjects == NavMeshCollectObjects::All
                                                 ? GameObject::FindObjectsOfType<Collider>()
                                                 : GetComponentsInChildren<Collider>();
    const LayerMask mask(layerMask);
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    for (const Collider* c : colliders) {
      // Static solids only: bodies move, triggers do not block, agents and obstacles are not ground.
      if (!c->enabled() || c->isTrigger || c->attachedRigidbody()) continue;
      const GameObject* go = c->gameObject();
      if (!mask.Contains(go->layer()) || go->GetComponent<NavMeshAgent>() || go->GetComponent<NavMeshObstacle>())
        continue;
      // Both lists are reused but must start empty: AppendWorldTriangles appends after what is
      // there, so leftovers would add the previous collider's triangles again.
      vertices.clear();
      indices.clear();
      c->AppendWorldTriangles(vertices, indices);
      // Walls go in as walkable too; the slope limit of the bake sorts them out.
      if (!indices.empty()) out.AddTriangles(vertices, indices);
    }
  }
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  for (const NavMeshBox& local : boxes) {
    // The copy keeps the walkable flag while center, rotation and size move to world space. A half
    // extent of 0.5 under scale -2 becomes 1.
    NavMeshBox b = local;
    b.center = t->TransformPoint(local.center);
    b.rotation = t->rotation() * local.rotation;
    b.halfExtents = Vector3::Scale(local.halfExtents, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    out.AddBox(b);
  }
  // Already in world space, so it is appended without this object's transform.
  out.Append(geometry);
}

}  // namespace engine
