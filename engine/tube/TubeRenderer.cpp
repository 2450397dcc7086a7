/*
 * Turns a point list, radius settings and a texture rectangle into a tube mesh shown through the
 * object's MeshFilter. Awake and both SetPoints calls end in Rebuild, which makes sure the filter,
 * renderer and mesh exist, then has TubeMesh refill that mesh. A field assigned directly takes
 * effect only at the next Rebuild.
 */
#include "engine/tube/TubeRenderer.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tube/TubeMesh.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(TubeRenderer) {
  f.Field("points", &TubeRenderer::points)
      .Field("radius", &TubeRenderer::radius)
      .Field("radii", &TubeRenderer::radii)
      .Field("sides", &TubeRenderer::sides)
      .Field("caps", &TubeRenderer::caps)
      .Field("capTextureRect", &TubeRenderer::capTextureRect)
      .Field("smoothing", &TubeRenderer::smoothing)
      .Field("dynamicMesh", &TubeRenderer::dynamicMesh);
}

void TubeRenderer::Awake() { Rebuild(); }

void TubeRenderer::SetPoints(const std::vector<Vector3>& pts) {
  points = pts;
  // Rebuild prefers radii whenever it is not empty, so a list left from an earlier call would
  // override radius for the new points.
  radii.clear();
  Rebuild();
}

void TubeRenderer::SetPoints(const std::vector<Vector3>& pts, const std::vector<float>& perPointRadii) {
  points = pts;
  radii = perPointRadii;
  Rebuild();
}

void TubeRenderer::Rebuild() {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  if (!GetComponent<MeshRenderer>()) gameObject()->AddComponent<MeshRenderer>();
  // The filter's mesh is ours only while it is the one we made (a copy made by Instantiate is ours too).
  if (!mesh_ || filter->sharedMesh != mesh_) {
    mesh_ = std::make_shared<Mesh>("Tube");
    filter->setMesh(mesh_);
  }
  if (dynamicMesh) mesh_->MarkDynamic();
  TubeSettings s;
  s.sides = sides;
  s.caps = caps;
  s.capUV = capTextureRect;
  s.smoothing = smoothing;
  if (radii.empty())
    TubeMesh::Build(points, radius, s, *mesh_);
  else
    TubeMesh::Build(points, radii, s, *mesh_);
}

}  // namespace engine
