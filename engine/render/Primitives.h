// Built-in meshes, Unity-sized: sphere (diameter 1), capsule (height 2, diameter 1, along y), cube (1),
// cylinder (height 2, diameter 1), plane (10 x 10 on xz, facing up), quad (1 x 1 on xy, facing -z).
#pragma once
#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { None, Sphere, Capsule, Cube, Cylinder, Plane, Quad };

struct Primitives {
  // Shared, read-only meshes (one per runtime); edit a copy.
  static MeshPtr Get(PrimitiveType type);
  // A new mesh every call.
  static MeshPtr Create(PrimitiveType type);
  static const char* Name(PrimitiveType type);
  // Turns every triangle so that its face normal agrees with its vertices' normals.
  static void OrientOutward(Mesh& mesh);
};

}  // namespace engine
