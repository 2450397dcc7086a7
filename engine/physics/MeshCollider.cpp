/*
 * Reads, copies and builds a collider's triangle data and passes it on as a ColliderShape. Reading
 * content and SetMesh both make a new mesh and swap the pointer, so a mesh that other copies hold
 * never changes under them.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/content/Fields.h"

namespace engine {

// Content form of a collision mesh: {"vertices": [[x, y, z], ...], "indices": [i, j, k, ...]}. Copies share it.
template <>
struct FieldTraits<std::shared_ptr<const CollisionMesh>> {
  static void Read(const Json& j, std::shared_ptr<const CollisionMesh>& v, ReadContext& c) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_object()) c.Fail("expected {\"vertices\": [...], \"indices\": [...]}");
    auto mesh = std::make_shared<CollisionMesh>();
    if (j.contains("vertices")) {
      auto s = c.Enter("vertices");
      ReadValue(j["vertices"], mesh->vertices, c);
    }
    if (j.contains("indices")) {
      auto s = c.Enter("indices");
      ReadValue(j["indices"], mesh->indices, c);
    }
    if (mesh->indices.size() % 3 != 0) c.Fail("indices must come in threes");
    int n = static_cast<int>(mesh->vertices.size());
    // With 4 vertices the valid indices are 0 to 3.
    for (int i : mesh->indices)
      if (i < 0 || i >= n) c.Fail("index " + std::to_string(i) + " is outside the vertex list");
    v = std::move(mesh);
  }
  static void Copy(std::shared_ptr<const CollisionMesh>& d, const std::shared_ptr<const CollisionMesh>& s,
                   const RemapTable&) {
    d = s;
  }
};

ENGINE_DEFINE_COMPONENT(MeshCollider) {
  f.Field("convex", &MeshCollider::convex).Field("sharedMesh", &MeshCollider::sharedMesh);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  auto m = std::make_shared<CollisionMesh>();
  m->vertices = std::move(vertices);
  m->indices = std::move(indices);
  sharedMesh = std::move(m);
}

void MeshCollider::OnEnable() {
  // The lookup comes first so that the mesh is in place when the base class enables the collider.
  // The result stays in sharedMesh, so a later enable does not ask again.
  if (!sharedMesh && gameObject()) sharedMesh = FindCollisionMesh(*gameObject());
  Collider::OnEnable();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.convex = convex;
  s.mesh = sharedMesh;
  return s;
}

}  // namespace engine
