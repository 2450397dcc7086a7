// What there is to render in the current runtime: the enabled cameras, renderers, lights and blob shadows.
// Components add and remove themselves as they are enabled and disabled; works headless.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class Camera;
class Renderable;
class Light;
class BlobShadow;

class RenderWorld : public Service {
 public:
  int priority() const override { return 0; }  // no frame hooks
  static RenderWorld& Get();
  [[nodiscard]] static RenderWorld* Find();  // null when no runtime or nothing registered yet

  std::vector<Camera*> cameras;
  std::vector<Renderable*> renderables;
  std::vector<Light*> lights;
  std::vector<BlobShadow*> shadows;

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }
};

}  // namespace engine
