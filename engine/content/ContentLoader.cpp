/*
 * Turns content JSON into trees of game objects. ReadNode makes one object, new or cloned from a
 * prefab template, and ApplyNode lays the node's keys over it, going back to ReadNode for children
 * and to itself for overrides inside a prefab instance. Work that needs the finished tree waits in
 * the ReadContext: the roots go into localRoots first, then ResolveDeferred runs. The Enter scopes
 * track the JSON path for error messages, and the code after a Fail counts on it not returning.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/JsonGuard.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/content/Fields.h"

namespace engine {

namespace {

// The keys allowed in a node and in a "set" override. A key newly handled in ApplyNode must be
// added here too, or CheckKeys refuses it.
const std::vector<std::string> kNodeKeys = {"name",     "tag",      "layer", "active", "transform",
                                            "components", "children", "prefab", "set"};

void CheckKeys(const Json& node, ReadContext& c) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    bool known = false;
    for (auto& k : kNodeKeys) known |= k == it.key();
    if (!known) {
      auto s = c.Enter(it.key());
      c.Fail("unknown key \"" + it.key() + "\"");
    }
  }
}

std::string ReadString(const Json& j, ReadContext& c) {
  if (!j.is_string()) c.Fail("expected a text");
  return j.get<std::string>();
}

// Keys not listed in the JSON leave the component's value alone, which lets the same function fill
// a new component and override one copied from a prefab.
void ReadComponentFields(Component& comp, const ComponentType& type, const Json& j, ReadContext& c) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type") continue;
    auto s = c.Enter(it.key());
    // Not looked up among the type's fields: it goes through setEnabled, which only a Behaviour
    // has.
    if (it.key() == "enabled") {
      bool e = true;
      ReadValue(it.value(), e, c);
      if (auto* b = dynamic_cast<Behaviour*>(&comp)) b->setEnabled(e);
      else c.Fail("only behaviours can be disabled");
      continue;
    }
    const FieldInfo* f = type.FindField(it.key());
    if (!f) c.Fail("unknown field \"" + it.key() + "\" of " + type.name);
    f->read(comp, it.value(), c);
  }
}

Transform* RootTransformOf(GameObject& go) { return go.transform(); }

void ReadTransform(GameObject& go, const Json& j, ReadContext& c) {
  if (!j.is_object()) c.Fail("expected an object");
  Transform* t = RootTransformOf(go);
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto s = c.Enter(it.key());
    const std::string& k = it.key();
    // Already used by NewTransform, which had to choose the class before the object existed.
    if (k == "type") continue;
    if (k == "position") {
      Vector3 v;
      ReadValue(it.value(), v, c);
      t->setLocalPosition(v);
    } else if (k == "rotation") {
      Quaternion q;
      ReadValue(it.value(), q, c);
      t->setLocalRotation(q);
    } else if (k == "scale") {
      Vector3 v;
      // One number scales all axes alike: 2 gives (2, 2, 2).
      if (it.value().is_number()) {
        float f = it.value().get<float>();
        v = {f, f, f};
      } else {
        ReadValue(it.value(), v, c);
      }
      t->setLocalScale(v);
    } else {
      // Other keys are fields of the transform's actual type, so a special transform named by
      // "type" can bring its own.
      const ComponentType* tt = t->componentType();
      const FieldInfo* f = tt ? tt->FindField(k) : nullptr;
      if (!f) c.Fail("unknown transform key \"" + k + "\"");
      f->read(*t, it.value(), c);
    }
  }
}

// Chooses the transform's class before the object is built, since GameObject takes its transform
// in the constructor. Without a "type" it is a plain Transform.
std::unique_ptr<Transform> NewTransform(const Json& node, ReadContext& c) {
  if (node.contains("transform") && node["transform"].is_object() && node["transform"].contains("type")) {
    auto s = c.Enter("transform");
    auto s2 = c.Enter("type");
    std::string tn = ReadString(node["transform"]["type"], c);
    const ComponentType* tt = TypeRegistry::Get().Find(tn);
    if (!tt || !tt->create) c.Fail("unknown transform type \"" + tn + "\"");
    auto comp = tt->create();
    auto* t = dynamic_cast<Transform*>(comp.get());
    if (!t) c.Fail("\"" + tn + "\" is not a transform");
    // Ownership moves only after the cast has succeeded; until then `comp` still frees the
    // component if Fail throws.
    comp.release();
    return std::unique_ptr<Transform>(t);
  }
  return std::make_unique<Transform>();
}

// Declared ahead because ReadNode and ApplyNode call each other.
void ApplyNode(GameObject& go, const Json& node, ReadContext& c, bool isInstance);

std::unique_ptr<GameObject> ReadNode(const Json& node, ReadContext& c) {
  if (!node.is_object()) c.Fail("expected an object");
  CheckKeys(node, c);
  std::unique_ptr<GameObject> go;
  if (node.contains("prefab")) {
    auto s = c.Enter("prefab");
    std::string path = ReadString(node["prefab"], c);
    GameObject* tmpl = Resources::LoadTemplate(path);
    if (!tmpl) c.Fail("cannot load prefab \"" + path + "\"");
    // The template is only copied; the node's overrides go onto the clone.
    go = CloneHierarchy(tmpl);
  } else {
    go = std::make_unique<GameObject>("GameObject", NewTransform(node, c));
  }
  ApplyNode(*go, node, c, node.contains("prefab"));
  return go;
}

// Walks down one name per step: "Arm/Hand" looks for "Arm" among the root's children, then for
// "Hand" among Arm's. Among children of the same name the first is taken, with no return to try
// another. An empty path gives the root itself, a missing name null.
GameObject* FindBelow(GameObject* root, const std::string& path) {
  GameObject* cur = root;
  size_t start = 0;
  while (cur && start < path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string seg = path.substr(start, slash - start);
    GameObject* next = nullptr;
    for (auto& ch : cur->children())
      if (ch->name() == seg) {
        next = ch.get();
        break;
      }
    cur = next;
    start = slash + 1;
  }
  return cur;
}

// Lays the keys present in a node over an object; absent ones keep what the object has, be it a
// default or the prefab's value. `isInstance` says the object came from a prefab, so that a listed
// component may refer to one already there.
void ApplyNode(GameObject& go, const Json& node, ReadContext& c, bool isInstance) {
  if (node.contains("name")) {
    auto s = c.Enter("name");
    go.setName(ReadString(node["name"], c));
  }
  if (node.contains("tag")) {
    auto s = c.Enter("tag");
    go.setTag(ReadString(node["tag"], c));
  }
  if (node.contains("layer")) {
    auto s = c.Enter("layer");
    std::string ln = ReadString(node["layer"], c);
    int layer = LayerMask::NameToLayer(ln);
    if (layer < 0) c.Fail("unknown layer \"" + ln + "\"");
    go.setLayer(layer);
  }
  if (node.contains("active")) {
    auto s = c.Enter("active");
    bool a = true;
    ReadValue(node["active"], a, c);
    go.SetActive(a);
  }
  if (node.contains("transform")) {
    auto s = c.Enter("transform");
    ReadTransform(go, node["transform"], c);
  }
  if (node.contains("components")) {
    auto s = c.Enter("components");
    const Json& list = node["components"];
    if (!list.is_array()) c.Fail("expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      auto si = c.Enter(i);
      const Json& cj = list[i];
      if (!cj.is_object() || !cj.contains("type")) c.Fail("a component needs a \"type\"");
      std::string tn;
      {
        auto st = c.Enter("type");
        tn = ReadString(cj["type"], c);
      }
      const ComponentType* type = TypeRegistry::Get().Find(tn);
      if (!type) {
        auto st = c.Enter("type");
        c.Fail("unknown component type \"" + tn + "\"");
      }
      Component* target = nullptr;
      // On an instance the entry overrides the first component of exactly this type, so two
      // entries of one type both reach the same component. On a new object each entry adds its
      // own.
      if (isInstance)
        for (auto& existing : go.components())
          if (existing->componentType() == type) {
            target = existing.get();
            break;
          }
      if (!target) {
        // Checked only when a component has to be made, as a type without `create` cannot supply
        // one.
        if (!type->create) c.Fail("\"" + tn + "\" cannot be created (abstract)");
        target = go.AddComponent(type->create());
      }
      ReadComponentFields(*target, *type, cj, c);
    }
  }
  if (node.contains("children")) {
    auto s = c.Enter("children");
    const Json& list = node["children"];
    if (!list.is_array()) c.Fail("expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      auto si = c.Enter(i);
      go.AttachChild(ReadNode(list[i], c));
    }
  }
  // Comes after "children", so a path can also lead to a child this node has just added.
  if (node.contains("set")) {
    auto s = c.Enter("set");
    if (!isInstance) c.Fail("\"set\" overrides belong to prefab instances");
    const Json& set = node["set"];
    if (!set.is_object()) c.Fail("expected an object of \"Child/Path\": overrides");
    for (auto it = set.begin(); it != set.end(); ++it) {
      auto sp = c.Enter(it.key());
      GameObject* child = FindBelow(&go, it.key());
      if (!child) c.Fail("the prefab has no child \"" + it.key() + "\"");
      if (!it.value().is_object()) c.Fail("expected an object");
      // Both are known node keys and would pass CheckKeys. ApplyNode does not look at "prefab", so
      // without this test it would be ignored silently.
      if (it.value().contains("prefab") || it.value().contains("set")) c.Fail("nested overrides are not supported");
      CheckKeys(it.value(), c);
      // The child is part of the instance too, hence true: its components are overridden, not
      // doubled.
      ApplyNode(*child, it.value(), c, true);
    }
  }
}

}  // namespace

// Gives none both for a missing index and for an unusable one; ReadSceneRoots tells the two apart
// by looking for the key itself. A number written as 2.0 is not an integer to the parser and is
// refused.
std::optional<int> ContentLoader::SceneIndex(const Json& root) {
  if (!root.is_object() || !root.contains("index")) return std::nullopt;
  const Json& v = root["index"];
  if (!v.is_number_integer()) return std::nullopt;
  // Large unsigned values are capped at one past the limit before the cast to a signed type: 5000
  // becomes 1000, which the range test below still refuses.
  const auto n = v.is_number_unsigned() ? static_cast<long long>(std::min<std::uint64_t>(v.get<std::uint64_t>(), kMaxSceneIndex + 1ULL))
                                        : v.get<long long>();
  if (n < 0 || n > kMaxSceneIndex) return std::nullopt;
  return static_cast<int>(n);
}

// Reads the whole text first, because the guard has to see it before the parser does. Parser
// exceptions are rethrown as ContentError, so callers have one type to catch for a faulty file.
Json ContentLoader::ParseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot open");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  // Overflowing numbers and runaway nesting are faults of the file, found before the document is built.
  if (const std::string fault = JsonGuard::Check(text); !fault.empty()) throw ContentError(path + ": " + fault);
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw ContentError(path + ": bad JSON: " + e.what());
  }
}

std::unique_ptr<GameObject> ContentLoader::ReadPrefab(const Json& root, ReadContext& ctx) {
  auto go = ReadNode(root, ctx);
  // Set before the deferred work runs, which may need to find objects in this tree.
  ctx.localRoots = {go.get()};
  ctx.ResolveDeferred();
  return go;
}

namespace {
// Builds all roots, and only then resolves what was deferred, so that an object in the first root
// can refer to one in the last. The result is still detached from any scene.
std::vector<std::unique_ptr<GameObject>> ReadSceneRoots(const Json& root, ReadContext& ctx) {
  if (!root.is_object() || !root.contains("roots") || !root["roots"].is_array())
    ctx.Fail("a scene file needs \"roots\": [objects]");
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "roots" && it.key() != "index" && it.key() != "name") {
      auto s = ctx.Enter(it.key());
      ctx.Fail("unknown key \"" + it.key() + "\"");
    }
  // The index may be left out, but one that is present must be valid.
  if (root.contains("index") && !ContentLoader::SceneIndex(root)) {
    auto s = ctx.Enter("index");
    ctx.Fail("a scene's index is a whole number from 0 to " + std::to_string(ContentLoader::kMaxSceneIndex));
  }
  std::vector<std::unique_ptr<GameObject>> roots;
  {
    auto s = ctx.Enter("roots");
    for (size_t i = 0; i < root["roots"].size(); ++i) {
      auto si = ctx.Enter(i);
      roots.push_back(ReadNode(root["roots"][i], ctx));
    }
  }
  ctx.localRoots.clear();
  for (auto& r : roots) ctx.localRoots.push_back(r.get());
  ctx.ResolveDeferred();
  return roots;
}
}  // namespace

// The returned roots are dropped at once, which destroys the tree; only the errors thrown on the
// way matter.
void ContentLoader::ValidateScene(const Json& root, ReadContext& ctx) { ReadSceneRoots(root, ctx); }

// Reading finishes before the scene is touched, so a content error leaves the scene as it was.
void ContentLoader::ReadScene(const Json& root, ReadContext& ctx, Scene& scene) {
  std::vector<std::unique_ptr<GameObject>> roots = ReadSceneRoots(root, ctx);
  // The plain pointers outlive the move of each root into the scene, which empties the unique_ptr.
  std::vector<GameObject*> raw;
  for (auto& r : roots) {
    raw.push_back(r.get());
    r->SetSceneRecursive(&scene);
    scene.AddRoot(std::move(r));
  }
  // A second pass, so that every root is in the scene before the first is activated. Activation
  // can run game code that destroys a later root, hence the alive() test.
  for (GameObject* g : raw)
    if (g->alive()) g->RefreshActivation();
}

}  // namespace engine
