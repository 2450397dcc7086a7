// Builds object trees from content JSON: prefabs (one root) and scenes (a list of roots).
//
// A node: {"name", "tag", "layer", "active", "transform": {"position", "rotation", "scale", ...transform fields},
//          "components": [{"type": "X", "enabled": true, ...fields}], "children": [nodes]}
// A prefab instance: {"prefab": "prefabs/x", ...node keys override the copy; "components" of a type the copy has
//          override its fields; "set": {"Child/Path": node overrides}}.
#pragma once
#include <memory>
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class ReadContext;
class Scene;

class ContentLoader {
 public:
  // A detached, inactive tree; throws ContentError naming the file and the JSON path.
  static std::unique_ptr<GameObject> ReadPrefab(const nlohmann::json& root, ReadContext& ctx);
  // Roots of a scene file {"name", "roots": [nodes]}, placed into `scene` and activated.
  static void ReadScene(const nlohmann::json& root, ReadContext& ctx, Scene& scene);
  // Builds and resolves a scene file's roots without placing them anywhere (the validator); throws ContentError.
  static void ValidateScene(const nlohmann::json& root, ReadContext& ctx);
  // A scene file's "index": a whole number within 0..kMaxSceneIndex, else none.
  static constexpr int kMaxSceneIndex = 999;
  static std::optional<int> SceneIndex(const nlohmann::json& root);
  // Parses a file; throws ContentError on bad JSON, an overflowing number, nesting deeper than
  // JsonGuard::kMaxDepth or a missing file.
  static nlohmann::json ParseFile(const std::string& path);
};

}  // namespace engine
