/*
 * Turns content values into materials and meshes. A material is a colour string, an object of
 * keys, or an "asset:" reference, which leads through LoadMaterialAsset to a JSON file and back
 * into ReadMaterial. Loaded files are cached per runtime by path, so users of one path share one
 * Material, and a change to it shows on all of them.
 */
#include "engine/render/RenderFields.h"

#include <fstream>
#include <unordered_map>

#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct MaterialAssets {
  std::unordered_map<std::string, MaterialPtr> byPath;
};
}  // namespace

MaterialPtr ReadMaterial(const Json& j, ReadContext& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.rfind("asset:", 0) == 0) return LoadMaterialAsset(s.substr(6), c);
    Color col;
    if (!Color::FromHex(s.c_str(), col)) c.Fail("expected a material: \"asset:...\", \"#RRGGBB\" or an object");
    return std::make_shared<Material>(ShaderKind::LitFlat, col);
  }
  if (!j.is_object()) c.Fail("expected a material object");
  auto m = std::make_shared<Material>();
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto scope = c.Enter(it.key());
    const std::string& key = it.key();
    if (key == "shader") {
      ReadValue(*it, m->shader, c);
    } else if (key == "name") {
      ReadValue(*it, m->name, c);
    } else if (key == "texture") {
      ReadValue(*it, m->mainTexture, c);
      if (!m->mainTexture.empty() && !Resources::IsSafeContentPath(m->mainTexture))
        c.Fail("texture path must stay inside the content folder");
    } else if (key == "renderQueue") {
      ReadValue(*it, m->renderQueue, c);
    } else if (key.size() > 1 && key[0] == '_') {
      // The value's form picks the kind of property: a number sets a float, anything else is read
      // as a colour.
      if (it->is_number()) {
        float f = 0;
        ReadValue(*it, f, c);
        m->SetFloat(key, f);
      } else {
        Color col;
        ReadValue(*it, col, c);
        m->SetColor(key, col);
      }
    } else {
      c.Fail("unknown material key \"" + key + "\" (properties start with '_')");
    }
  }
  return m;
}

MaterialPtr LoadMaterialAsset(const std::string& path, ReadContext& c) {
  if (!Resources::IsSafeContentPath(path + ".json")) c.Fail("material path must stay inside the content folder");
  // With no current runtime there is no cache, and each call reads the file again.
  MaterialAssets* cache = Runtime::Current() ? &Runtime::Current()->Statics<MaterialAssets>() : nullptr;
  if (cache)
    if (auto it = cache->byPath.find(path); it != cache->byPath.end()) return it->second;
  std::string file = Resources::ContentRoot() + "/" + path + ".json";
  std::ifstream in(file);
  if (!in) c.Fail("material \"" + path + "\" not found");
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded()) c.Fail("material \"" + path + "\" is not valid JSON");
  // Errors inside the file are gathered under its own name, then reported through the caller's
  // context, so the message can tell both places.
  ReadContext inner(file);
  MaterialPtr m;
  try {
    m = ReadMaterial(j, inner);
  } catch (const ContentError& e) {
    c.Fail(e.what());
  }
  // "props/wood" becomes "wood". Without a slash, npos + 1 wraps to 0 and the whole path is the
  // name.
  if (m->name.empty()) m->name = path.substr(path.find_last_of('/') + 1);
  // Stored only after a full read, so a failed load is tried again next time.
  if (cache) cache->byPath[path] = m;
  return m;
}

void FieldTraits<MeshPtr>::Read(const Json& j, MeshPtr& v, ReadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  PrimitiveType t = PrimitiveType::None;
  ReadValue(j, t, c);
  // Get hands out the runtime's shared mesh, so objects naming the same primitive point to one
  // mesh.
  v = t == PrimitiveType::None ? nullptr : Primitives::Get(t);
}

}  // namespace engine
