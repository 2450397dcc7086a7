// Content files by path: templates under content/ (cached per runtime), resources, and the scene list.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Resources {
 public:
  // The content folder: the runtime's option, else "content" beside the program, else the source tree's.
  static std::string ContentRoot();
  // Is `relative` a safe path inside the content folder (no "..", not absolute)?
  static bool IsSafeContentPath(const std::string& relative);

  // The template of content/<path>.json, read once per runtime; null with an error logged when missing or broken.
  static GameObject* LoadTemplate(const std::string& path);
  // Resources::Load<T>("Zelvo Games/GameSettings"): component T on the root of content/resources/<path>.json.
  template <class T>
  [[nodiscard]] static T* Load(const std::string& path) {
    GameObject* go = LoadTemplate("resources/" + path);
    return go ? go->GetComponent<T>() : nullptr;
  }

  // Registers every content/scenes/*.json with the scene system under its "index" and "name".
  static void RegisterContentScenes();
  // Every .json file under the content folder, relative, sorted.
  static std::vector<std::string> AllContentFiles();
};

}  // namespace engine
