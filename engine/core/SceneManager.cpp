/*
 * Holds a table of scene builders by build index and replaces the loaded scene on request.
 * Requests are only noted when made; EndOfFrame advances the background ones, settles on one
 * pending index and passes it to LoadSceneImmediate, which unloads the old scenes, runs the
 * builder and announces the result. Roots moved to the separate kept scene are outside this
 * exchange, and UnloadAll empties that scene too.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

SceneSystem::SceneSystem() : dontDestroy_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  dontDestroy_->setLoaded(true);
}

SceneSystem::~SceneSystem() = default;

void SceneSystem::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  if (buildIndex < 0) return;
  // Indices may come in any order: registering 4 first makes five entries, and 0 to 3 have no
  // builder until they are registered, so LoadSceneImmediate refuses them.
  if (static_cast<size_t>(buildIndex) >= entries_.size()) entries_.resize(static_cast<size_t>(buildIndex) + 1);
  entries_[static_cast<size_t>(buildIndex)] = {std::move(name), std::move(builder)};
}

std::string SceneSystem::SceneNameOf(int i) const {
  return (i >= 0 && i < static_cast<int>(entries_.size())) ? entries_[static_cast<size_t>(i)].name : std::string();
}

std::vector<Scene*> SceneSystem::loadedScenes() const {
  std::vector<Scene*> v;
  for (auto& s : scenes_) v.push_back(s.get());
  v.push_back(dontDestroy_.get());
  return v;
}

// A later call before the end of the frame overwrites an earlier one.
void SceneSystem::LoadScene(int buildIndex) { pendingLoad_ = buildIndex; }

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  async_.push_back(op);
  return op;
}

void SceneSystem::DontDestroyOnLoad(GameObject* go) {
  if (go->scene() == dontDestroy_.get()) return;
  if (go->transform()->parent()) go->transform()->SetParent(nullptr);  // only roots can be kept
  Scene* from = go->scene();
  if (!from) return;
  auto owned = from->RemoveRoot(go);
  if (!owned) return;
  go->SetSceneRecursive(dontDestroy_.get());
  dontDestroy_->AddRoot(std::move(owned));
}

void SceneSystem::UnloadScene(Scene* s) {
  Runtime* rt = Runtime::Current();
  // Sent before the first root is destroyed, so the scene still holds its objects when it is
  // passed on.
  rt->NotifySceneUnloading(*s);
  // Destroy roots from last to first so that later objects go before the ones they were made from.
  while (!s->roots().empty()) rt->DestroyNow(s->roots().back().get());
  s->setLoaded(false);
}

bool SceneSystem::LoadSceneImmediate(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size()) || !entries_[static_cast<size_t>(buildIndex)].builder) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return false;
  }
  for (auto& s : scenes_) UnloadScene(s.get());
  scenes_.clear();
  active_ = nullptr;
  auto& e = entries_[static_cast<size_t>(buildIndex)];
  scenes_.push_back(std::make_unique<Scene>(e.name, buildIndex));
  // Set before the builder runs, because creationScene() must already give the new scene.
  active_ = scenes_.back().get();
  std::string error;
  if (!e.builder(*active_, error)) Debug::LogError("Loading scene " + e.name + " failed: " + error);
  active_->setLoaded(true);
  // Counted before the notifications, so that a SceneSingleton search that found nothing earlier
  // is tried again when a handler asks.
  ++scenesLoaded_;
  Runtime::Current()->NotifySceneLoaded(*active_);
  sceneLoaded.Invoke(active_);
  return true;
}

void SceneSystem::EndOfFrame() {
  // Background loads climb; a ready one with activation allowed becomes the pending load.
  for (auto& op : async_) {
    if (op->done_ || op->cancelled_) continue;
    ++op->frames_;
    // With asyncFramesToReady at 3, progress goes 0.3, 0.6, 0.9 over three frames.
    float p = asyncProgressOverride
                  ? asyncProgressOverride(op->frames_)
                  : (op->frames_ >= asyncFramesToReady
                         ? 0.9f
                         : 0.9f * static_cast<float>(op->frames_) / static_cast<float>(std::max(1, asyncFramesToReady)));
    op->progress_ = std::min(p, 0.9f);
    // A direct LoadScene, or a ready operation earlier in the list, already holds the pending slot
    // and is not displaced.
    if (p >= 0.9f && op->allowSceneActivation && pendingLoad_ < 0) pendingLoad_ = op->buildIndex_;
  }
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    // Cleared before the load, so that a LoadScene called while the new scene is being built stays
    // pending for the next EndOfFrame.
    pendingLoad_ = -1;
    // Loads started while the new scene wakes (Awake, sceneLoaded) belong to it and go on.
    std::vector<std::shared_ptr<AsyncOperation>> before = async_;
    LoadSceneImmediate(index);
    // Every background load of the scenes just replaced is over.
    for (auto& op : before) {
      if (op->done_) continue;
      // A ready operation for the loaded index is done even if a direct LoadScene asked for it;
      // one still at 0.6 is cancelled.
      if (op->buildIndex_ == index && op->progress_ >= 0.9f && op->allowSceneActivation) {
        op->done_ = true;
        op->progress_ = 1.f;
      } else {
        op->cancelled_ = true;
      }
    }
    // Callers can still read the outcome through their own shared pointer after the list drops it.
    async_.erase(std::remove_if(async_.begin(), async_.end(), [](auto& o) { return o->done_ || o->cancelled_; }),
                 async_.end());
  }
}

void SceneSystem::UnloadAll() {
  for (auto& s : scenes_) UnloadScene(s.get());
  scenes_.clear();
  active_ = nullptr;
  UnloadScene(dontDestroy_.get());
}

Scene* SceneManager::GetActiveScene() { return Runtime::Current()->scenes().activeScene(); }
void SceneManager::LoadScene(int i) { Runtime::Current()->scenes().LoadScene(i); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int i) { return Runtime::Current()->scenes().LoadSceneAsync(i); }
int SceneManager::sceneCountInBuildSettings() { return Runtime::Current()->scenes().sceneCountInBuildSettings(); }
Event<Scene*>& SceneManager::sceneLoaded() { return Runtime::Current()->scenes().sceneLoaded; }

}  // namespace engine
