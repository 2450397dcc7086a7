// Owns every subsystem of one game world and runs its frames in a fixed order (docs/frame_order.md).
// A test makes its own Runtime and gets a clean world; nothing global survives it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class Behaviour;
class GameObject;
class Object;

struct RuntimeOptions {
  bool headless = true;  // no renderer
  uint64_t seed = 0;
  bool dev = false;      // developer mode (--dev)
  std::string dataDir;   // persistent data folder override; empty: the default
  std::string contentDir;  // content root; empty: the one found next to the program or the source tree
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime the static facades reach (the most recently created one still alive).
  static Runtime* Current();
  void MakeCurrent();

  // One frame with the given real delta (seconds).
  void Step(float dt);
  // Runs `frames` frames of `dt` each.
  void Run(int frames, float dt = 1.f / 60.f);
  // Steps until `pred` is true or `maxFrames` pass; returns whether it became true.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames, float dt = 1.f / 60.f);

  const RuntimeOptions& options() const { return options_; }
  TimeState& time() { return time_; }
  InputState& input() { return input_; }
  SceneSystem& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return routines_; }
  RandomState& random() { return random_; }
  LogSink& log() { return log_; }
  ScreenState& screen() { return screen_; }
  ApplicationState& application() { return application_; }

  // Per-runtime services, created on first use and destroyed with the runtime in reverse order.
  template <class T>
  T& GetService();
  template <class T>
  [[nodiscard]] T* FindService() const;
  template <class T>
  void SetService(std::unique_ptr<T> s);

  // Class-wide state that must survive scene reloads (a kept monster, a draw mode): one T per runtime.
  template <class T>
  T& Statics();

  // --- internal: objects and behaviours ---
  void OnBehaviourRunning(Behaviour* b);
  void OnBehaviourStopped(Behaviour* b);
  void ScheduleDestroy(Object* obj, float delay);
  void DestroyNow(Object* obj);
  bool iterating() const { return iterating_ > 0; }
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();
  void NotifySceneUnloading(Scene& s);
  void NotifySceneLoaded(Scene& s);
  const std::vector<Service*>& services() const { return serviceOrder_; }
  size_t runningBehaviourCount() const;
  // Wall time the last frame spent rendering (0 headless), so that reports can split simulation from drawing.
  double lastRenderSeconds() const { return lastRenderSeconds_; }

 private:
  RuntimeOptions options_;
  Runtime* previous_ = nullptr;
  LogSink log_;
  TimeState time_;
  InputState input_;
  RandomState random_;
  ScreenState screen_;
  ApplicationState application_;
  RoutineScheduler routines_;
  std::unique_ptr<SceneSystem> scenes_;

  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<Service*> serviceOrder_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> statics_;

  std::vector<Behaviour*> running_;     // enabled behaviours on active objects, in enable order
  // The running behaviours whose FixedUpdate, Update and LateUpdate do something, each list in enable order:
  // a frame touches only the behaviours it has work for.
  std::vector<Behaviour*> hooks_[3];
  bool hooksHaveHoles_ = false;
  std::vector<Behaviour*> startQueue_;  // waiting for Start
  std::vector<Behaviour*> startBatch_;  // the part of the queue RunStarts is walking
  bool runningHasHoles_ = false;
  int iterating_ = 0;
  double lastRenderSeconds_ = 0.0;

  struct PendingDestroy {
    std::shared_ptr<ObjectHandle> handle;
    double due;
  };
  std::vector<PendingDestroy> destroyQueue_;

  void AddService(std::type_index t, std::unique_ptr<Service> s);
  // Walks a copy of the service list: a hook may create a service on first use.
  template <class F>
  void EachService(F&& f) {
    std::vector<Service*> list = serviceOrder_;
    for (Service* s : list) f(s);
  }
  void RunStarts();
  template <class F>
  void ForEachRunning(F&& f);
  void CompactRunning();
  template <class F>
  void ForEachHooked(int hook, F&& f);
  void ReportRoutineFailure(const Behaviour* owner, std::exception_ptr error);
  void FixedSteps();
  void ProcessDestroys();
};

template <class T>
T& Runtime::GetService() {
  auto it = services_.find(typeid(T));
  if (it != services_.end()) return static_cast<T&>(*it->second);
  auto s = std::make_unique<T>();
  T& ref = *s;
  AddService(typeid(T), std::move(s));
  return ref;
}

template <class T>
T* Runtime::FindService() const {
  auto it = services_.find(typeid(T));
  return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
void Runtime::SetService(std::unique_ptr<T> s) {
  AddService(typeid(T), std::move(s));
}

template <class T>
T& Runtime::Statics() {
  auto& slot = statics_[typeid(T)];
  if (!slot) slot = std::make_shared<T>();
  return *static_cast<T*>(slot.get());
}

}  // namespace engine
