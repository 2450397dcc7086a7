// A loaded scene: a build index, a name and the root objects it owns.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
  size_t rootCount() const { return roots_.size(); }

  // Internal: ownership of roots.
  void AddRoot(std::unique_ptr<GameObject> go, int index = -1);
  std::unique_ptr<GameObject> RemoveRoot(GameObject* go);
  int IndexOfRoot(const GameObject* go) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  void setLoaded(bool l) { loaded_ = l; }

 private:
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
