// Scenes by build index: single-mode loads at the end of the frame, background loads with held activation,
// and the scene that objects marked DontDestroyOnLoad live in.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// A background load. Progress climbs to 0.9 and holds there until allowSceneActivation is set.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // Replaced by another load before it could finish.
  bool isCancelled() const { return cancelled_; }
  bool allowSceneActivation = true;
  int buildIndex() const { return buildIndex_; }

 private:
  friend class SceneSystem;
  float progress_ = 0.f;
  bool done_ = false;
  int buildIndex_ = -1;
  int frames_ = 0;
  bool cancelled_ = false;
};

// Builds a scene's objects into `scene` (made active while it runs). Returns false with `error` set on failure.
using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;

class SceneSystem {
 public:
  SceneSystem();
  ~SceneSystem();

  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  int sceneCountInBuildSettings() const { return static_cast<int>(entries_.size()); }
  std::string SceneNameOf(int buildIndex) const;

  Scene* activeScene() const { return active_; }
  Scene* dontDestroyScene() const { return dontDestroy_.get(); }
  std::vector<Scene*> loadedScenes() const;

  // Replaces every loaded scene but the kept objects' one, at the end of this frame.
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads now (start-up and tests).
  bool LoadSceneImmediate(int buildIndex);

  void DontDestroyOnLoad(class GameObject* go);

  Event<Scene*> sceneLoaded;
  int scenesLoaded() const { return scenesLoaded_; }

  // Frames for a background load to climb from 0 to 0.9.
  int asyncFramesToReady = 3;
  // Tests: the progress of a background load on its nth frame (0.9 or more means ready).
  std::function<float(int frame)> asyncProgressOverride;

  // Runtime: advances background loads and performs the pending load (end of frame).
  void EndOfFrame();
  void UnloadAll();  // runtime shutdown
  // The scene objects are created in while a builder runs.
  Scene* creationScene() const { return active_ ? active_ : dontDestroy_.get(); }

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> dontDestroy_;
  Scene* active_ = nullptr;
  int pendingLoad_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
  int scenesLoaded_ = 0;

  void UnloadScene(Scene* s);
};

// Facade on the current runtime's scenes.
struct SceneManager {
  [[nodiscard]] static Scene* GetActiveScene();
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static int sceneCountInBuildSettings();
  static Event<Scene*>& sceneLoaded();
};

}  // namespace engine
