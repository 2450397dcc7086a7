// Content fields of rendering types. Include in a .cpp that declares MaterialPtr or MeshPtr fields.
//   material: "asset:materials/Ink" (content/materials/Ink.json, shared), an inline object
//             {"shader": "LitFlat", "_Color": "#ff0000", "_OutlineWidth": 2, "texture": "textures/x.png"},
//             or a colour text "#ff0000" (a lit flat material of that colour).
//   mesh:     a primitive name ("Sphere", "Capsule", "Cube", "Cylinder", "Plane", "Quad") or null.
// Instantiate shares materials and static meshes, and copies dynamic meshes (each copy edits its own).
#pragma once
#include "engine/content/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

ENGINE_ENUM_NAMES(engine::ShaderKind, {"Unlit", 0}, {"LitFlat", 1}, {"Gradient", 2}, {"Transparent", 3},
                  {"Particle", 4})
ENGINE_ENUM_NAMES(engine::PrimitiveType, {"None", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cube", 3},
                  {"Cylinder", 4}, {"Plane", 5}, {"Quad", 6})

namespace engine {

// Reads a material description (the inline object form); used by the asset loader too.
MaterialPtr ReadMaterial(const Json& j, ReadContext& c);
// A shared material asset from content/<path>.json, cached per runtime; null with a content error thrown
// through `c` when missing or broken.
MaterialPtr LoadMaterialAsset(const std::string& path, ReadContext& c);

template <>
struct FieldTraits<MaterialPtr> {
  static void Read(const Json& j, MaterialPtr& v, ReadContext& c) { v = j.is_null() ? nullptr : ReadMaterial(j, c); }
  static void Copy(MaterialPtr& d, const MaterialPtr& s, const RemapTable&) { d = s; }
};

template <>
struct FieldTraits<MeshPtr> {
  static void Read(const Json& j, MeshPtr& v, ReadContext& c);
  static void Copy(MeshPtr& d, const MeshPtr& s, const RemapTable&) {
    d = s && s->isDynamic() ? std::make_shared<Mesh>(*s) : s;
  }
};

}  // namespace engine
