/*
 * Drives the frame loop, the start queue, the destroy queue and the lists of running behaviours.
 * Behaviours enter the lists when they start running and leave a null hole when they stop; holes
 * are closed once no walk is in progress, so callbacks may enable, disable or destroy behaviours
 * freely in between. Each behaviour stores its index in these lists, which makes removal a direct
 * lookup but means that any code moving an entry must update that index. Destroy requests wait
 * until the end of the frame, unless DestroyNow is called directly.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
Runtime* gCurrent = nullptr;

// The facades below the runtime (log, input) are handed the current runtime's parts.
void Activate(Runtime* rt) {
  gCurrent = rt;
  Debug::SetSink(rt ? &rt->log() : nullptr);
  Input::SetCurrent(rt ? &rt->input() : nullptr);
}
}  // namespace

Runtime* Runtime::Current() { return gCurrent; }

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed) {
  // Read before Activate replaces gCurrent; the destructor goes back to it.
  previous_ = gCurrent;
  // Debug still points at the earlier sink here, so a new runtime inherits its echo setting.
  log_.echoToStderr = Debug::sink().echoToStderr;
  Activate(this);
  application_.isEditor = options_.dev;
  // Built after Activate, so Current() already returns this runtime while the constructor runs.
  scenes_ = std::make_unique<SceneSystem>();
  routines_.SetFailureHandler([this](const Behaviour* owner, std::exception_ptr error) {
    ReportRoutineFailure(owner, error);
  });
}

void Runtime::ReportRoutineFailure(const Behaviour* owner, std::exception_ptr error) {
  std::string who = "a routine without an owner";
  if (owner) {
    const ComponentType* type = owner->componentType();
    who = "a routine of \"" + (owner->gameObject() ? owner->gameObject()->name() : std::string("?")) + "\" (" +
          (type ? type->name : Debug::TypeName(typeid(*owner))) + ")";
  }
  std::string what = "an exception that is not a std::exception";
  try {
    // Rethrowing is how the text is got out of an exception_ptr; what is thrown ends in the
    // handlers below.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::string text = "Exception in " + who + ": " + what + "; stopping";
  Debug::LogError(text);
  if (!log_.echoToStderr) std::fprintf(stderr, "%s\n", text.c_str());
}

Runtime::~Runtime() {
  Runtime* saved = gCurrent;
  // The callbacks and destructors below must reach this runtime through the static facades, even
  // if another one is current.
  Activate(this);
  BroadcastApplicationQuit();
  scenes_->UnloadAll();
  ProcessDestroys();
  routines_.StopAll();
  // Services go in reverse order of creation.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    // The order list holds raw pointers, so the owning entry is found by address.
    for (auto& [k, v] : services_)
      if (v.get() == *it) {
        v.reset();
        break;
      }
  }
  services_.clear();
  serviceOrder_.clear();
  scenes_.reset();
  statics_.clear();
  // With A created before B, destroying B makes A current again, while destroying A with B current
  // leaves B in place.
  Activate(saved == this ? previous_ : saved);
}

void Runtime::MakeCurrent() { Activate(this); }

void Runtime::AddService(std::type_index t, std::unique_ptr<Service> s) {
  Service* raw = s.get();
  auto it = services_.find(t);
  if (it != services_.end()) {
    // The raw pointer leaves the order list before the assignment below frees the old service.
    serviceOrder_.erase(std::remove(serviceOrder_.begin(), serviceOrder_.end(), it->second.get()), serviceOrder_.end());
    it->second = std::move(s);
  } else {
    services_.emplace(t, std::move(s));
  }
  // Stable by priority, then creation order.
  auto pos = std::upper_bound(serviceOrder_.begin(), serviceOrder_.end(), raw,
                              [](Service* a, Service* b) { return a->priority() < b->priority(); });
  // With priorities 0, 10, 10, a new 0 goes in at index 1 and a new 10 at the end.
  serviceOrder_.insert(pos, raw);
}

size_t Runtime::runningBehaviourCount() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](Behaviour* b) { return b; }));
}

void Runtime::OnBehaviourRunning(Behaviour* b) {
  b->slot_ = static_cast<int>(running_.size());
  running_.push_back(b);
  for (int h = 0; h < Behaviour::kHookCount; ++h) {
    // A set bit marks a hook with nothing to do, so the behaviour stays out of that list.
    if (b->idleHooks_ & (1u << h)) continue;
    b->hookSlot_[h] = static_cast<int>(hooks_[h].size());
    hooks_[h].push_back(b);
  }
  // Start runs once in a behaviour's life, so enabling it again does not queue it again.
  if (!b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    b->startSlot_ = static_cast<int>(startQueue_.size());
    startQueue_.push_back(b);
  }
}

void Runtime::OnBehaviourStopped(Behaviour* b) {
  routines_.StopOwner(b);
  if (b->slot_ >= 0 && b->slot_ < static_cast<int>(running_.size()) && running_[static_cast<size_t>(b->slot_)] == b) {
    // Nulled rather than erased: erasing would shift the entries under a running walk and make the
    // other stored slots wrong.
    running_[static_cast<size_t>(b->slot_)] = nullptr;
    runningHasHoles_ = true;
  }
  b->slot_ = -1;
  for (int h = 0; h < Behaviour::kHookCount; ++h) {
    const int slot = b->hookSlot_[h];
    if (slot >= 0 && slot < static_cast<int>(hooks_[h].size()) && hooks_[h][static_cast<size_t>(slot)] == b) {
      hooks_[h][static_cast<size_t>(slot)] = nullptr;
      hooksHaveHoles_ = true;
    }
    b->hookSlot_[h] = -1;
  }
  if (b->startQueued_) {
    // Its slot is in the queue, or in the batch RunStarts is walking; found by index, not by search.
    b->startQueued_ = false;
    // The index alone does not tell which of the two lists it belongs to, so the pointer found
    // there is compared as well.
    size_t slot = static_cast<size_t>(b->startSlot_);
    if (slot < startQueue_.size() && startQueue_[slot] == b) startQueue_[slot] = nullptr;
    else if (slot < startBatch_.size() && startBatch_[slot] == b) startBatch_[slot] = nullptr;
    b->startSlot_ = -1;
  }
}

template <class F>
void Runtime::ForEachRunning(F&& f) {
  ++iterating_;
  // The size is taken once, so behaviours enabled during the walk are left out of it. Indexing is
  // needed because their push_back may reallocate the list.
  size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = running_[i];
    if (b && b->started_) f(b);
  }
  --iterating_;
  CompactRunning();
}

// Like ForEachRunning over one hook's list; a behaviour whose hook turns out to be the base's empty one leaves
// the list (it is still in it after the call only if it is still running, so the check reads a live object).
template <class F>
void Runtime::ForEachHooked(int hook, F&& f) {
  ++iterating_;
  std::vector<Behaviour*>& list = hooks_[hook];
  const unsigned bit = 1u << hook;
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (!b || !b->started_) continue;
    f(b);
    if (list[i] == b && (b->idleHooks_ & bit)) {
      list[i] = nullptr;
      b->hookSlot_[hook] = -1;
      hooksHaveHoles_ = true;
    }
  }
  --iterating_;
  CompactRunning();
}

namespace {
// Closes the holes of a list, keeping its order. The entries before the first hole stay where they are, so only
// those after it are visited to learn their new index: a list whose few holes are near its end (behaviours
// switched off and on again each frame go to the end) costs a scan of pointers, not a visit of every behaviour.
template <class SetSlot>
void CloseHoles(std::vector<Behaviour*>& list, SetSlot&& setSlot) {
  // For [A, null, B, null, C] w starts at 1, B moves to 1 and C to 2, and the list shrinks to 3.
  // Without a hole w is the size and nothing moves.
  size_t w = std::find(list.begin(), list.end(), nullptr) - list.begin();
  for (size_t r = w; r < list.size(); ++r) {
    if (Behaviour* b = list[r]) {
      setSlot(b, static_cast<int>(w));
      list[w++] = b;
    }
  }
  list.resize(w);
}
}  // namespace

void Runtime::CompactRunning() {
  // A nested walk must not move entries under the outer one; the flags stay set, so the outermost
  // walk closes the holes when it ends.
  if (iterating_ > 0) return;
  if (hooksHaveHoles_) {
    for (int h = 0; h < Behaviour::kHookCount; ++h)
      CloseHoles(hooks_[h], [h](Behaviour* b, int slot) { b->hookSlot_[h] = slot; });
    hooksHaveHoles_ = false;
  }
  if (!runningHasHoles_) return;
  CloseHoles(running_, [](Behaviour* b, int slot) { b->slot_ = slot; });
  runningHasHoles_ = false;
}

void Runtime::RunStarts() {
  // A Start that enables more behaviours fills the queue again, and they start in the next pass of
  // this loop.
  while (!startQueue_.empty()) {
    startBatch_.clear();
    startBatch_.swap(startQueue_);
    for (size_t i = 0; i < startBatch_.size(); ++i) {
      Behaviour* b = startBatch_[i];
      if (!b || !b->startQueued_) continue;
      b->startQueued_ = false;
      b->startSlot_ = -1;
      if (b->started_ || !b->running_) continue;
      // Set before the call, so a Start that switches its own behaviour off and on does not queue
      // it a second time.
      b->started_ = true;
      b->Start();
    }
    startBatch_.clear();
  }
}

void Runtime::FixedSteps() {
  auto& t = time_;
  t.accumulator += t.deltaTime;
  int steps = 0;
  // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The small
  // tolerance keeps rounding from delaying a step that is due.
  while (t.accumulator >= t.fixedDeltaTime - 1e-7 && t.fixedDeltaTime > 0.f) {
    if (steps >= t.maxFixedStepsPerFrame) {
      t.accumulator = 0;  // a stall never spirals
      break;
    }
    t.accumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    ++steps;
    t.inFixedStep = true;
    // Behaviours enabled since the last step get Start first, since the hook walk skips those not
    // started.
    RunStarts();
    ForEachHooked(Behaviour::kFixedHook, [](Behaviour* b) { b->FixedUpdate(); });
    EachService([&](Service* s) { s->OnFixedStep(t.fixedDeltaTime); });
    // A second walk, so that OnFixedStep has finished for the whole list before the first of these
    // calls.
    EachService([&](Service* s) { s->OnAfterFixedStep(); });
    routines_.TickFixed();
    t.inFixedStep = false;
  }
}

void Runtime::Step(float dtReal) {
  if (gCurrent != this) MakeCurrent();
  auto& t = time_;
  if (dtReal < 0.f) dtReal = 0.f;
  t.unscaledDeltaTime = dtReal;
  t.unscaledTime += dtReal;
  // A real delta of 1.0 with a maximum of 0.1 and a scale of 0.5 gives 0.05, while the unscaled
  // time still advances by 1.0.
  t.deltaTime = std::min(dtReal, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  ++t.frameCount;
  routines_.BeginFrame(t.frameCount, t.time, t.unscaledTime);

  // 1. Input.
  input_.Sample(t.frameCount, t.unscaledTime, dtReal);
  EachService([&](Service* s) { s->OnFrameStart(); });
  // 2. Fixed steps.
  FixedSteps();
  // 3. Start, Update.
  RunStarts();
  // A behaviour first enabled during this walk has not had Start, so it also misses this frame's
  // LateUpdate and begins next frame.
  ForEachHooked(Behaviour::kUpdateHook, [](Behaviour* b) { b->Update(); });
  EachService([&](Service* s) { s->OnUpdate(); });
  // 4. Routines.
  routines_.TickFrame();
  // 5. LateUpdate, then tweens, cameras, UI (services).
  ForEachHooked(Behaviour::kLateHook, [](Behaviour* b) { b->LateUpdate(); });
  EachService([&](Service* s) { s->OnLateUpdate(); });
  // 6. Render.
  lastRenderSeconds_ = 0.0;
  if (!options_.headless) {
    auto r0 = std::chrono::steady_clock::now();
    EachService([&](Service* s) { s->OnRender(); });
    lastRenderSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count();
  }
  // 7. Destroys, then a pending scene load.
  ProcessDestroys();
  EachService([&](Service* s) { s->OnEndOfFrame(); });
  scenes_->EndOfFrame();
}

void Runtime::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

bool Runtime::RunUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Step(dt);
  }
  // Checks the result of the last step; with maxFrames 0 it is the one check made.
  return pred();
}

void Runtime::ScheduleDestroy(Object* obj, float delay) {
  if (!obj || !obj->alive()) return;
  // The handle is kept, not the pointer, so an object destroyed earlier, or queued twice, is
  // skipped when its entry comes due. The due time is game time, so a time scale of 0 holds back
  // delayed destroys.
  destroyQueue_.push_back({obj->handle(), time_.time + std::max(0.f, delay)});
}

void Runtime::ProcessDestroys() {
  // OnDestroy may queue further destroys, which the next pass takes; after 16 passes the rest wait
  // for the next call.
  for (int pass = 0; pass < 16 && !destroyQueue_.empty(); ++pass) {
    // Objects destroyed with a delay wait in the queue for many frames: split it only when one is due.
    const double now = time_.time + 1e-9;
    if (std::none_of(destroyQueue_.begin(), destroyQueue_.end(), [now](const PendingDestroy& d) { return d.due <= now; }))
      break;
    std::vector<PendingDestroy> due, later;
    for (auto& d : destroyQueue_) (d.due <= time_.time + 1e-9 ? due : later).push_back(d);
    // The queue is replaced before anything is destroyed, because DestroyNow can append to it
    // through callbacks.
    destroyQueue_ = std::move(later);
    if (due.empty()) break;
    for (auto& d : due)
      if (d.handle->object) DestroyNow(d.handle->object);
  }
}

namespace {
void CallOnDestroy(GameObject* go) {
  // The size is read again on each turn, so components added by an OnDestroy are reached too.
  for (size_t i = 0; i < go->components().size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(go->components()[i].get())) b->OnDestroy();
}
}  // namespace

void Runtime::DestroyNow(Object* obj) {
  if (!obj || !obj->alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    if (go->destroyPending) return;
    // The whole hierarchy is marked before any callback, so destroying one of its objects from
    // OnDisable or OnDestroy returns early above.
    go->ForEachInHierarchy([](GameObject* g) { g->destroyPending = true; });
    go->UpdateActivation(false);  // OnDisable
    go->ForEachInHierarchy([](GameObject* g) { CallOnDestroy(g); });
    // Handles are cleared in a separate pass after the OnDestroy calls, so those can still follow
    // Refs to one another's objects.
    go->ForEachInHierarchy([](GameObject* g) {
      for (auto& c : g->components()) c->InvalidateHandle();
      g->transform()->InvalidateHandle();
      g->InvalidateHandle();
    });
    // Ownership is taken from the parent or, for a root, the scene. With neither, this stays empty
    // and nothing is freed here.
    std::unique_ptr<GameObject> owned;
    if (Transform* p = go->transform()->parent())
      owned = p->gameObject()->DetachChild(go);
    else if (go->scene())
      owned = go->scene()->RemoveRoot(go);
    owned.reset();
    return;
  }
  if (dynamic_cast<Transform*>(obj)) {
    Debug::LogError("Destroying the transform component is not allowed");
    return;
  }
  if (auto* c = dynamic_cast<Component*>(obj)) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      if (b->running_) {
        b->running_ = false;
        OnBehaviourStopped(b);
        b->OnDisable();
      }
      // A behaviour that never awoke gets no OnDestroy.
      if (b->awoken_) b->OnDestroy();
    }
    // Refs must read as null before the component is removed from its object.
    c->InvalidateHandle();
    if (go) go->RemoveComponent(c);
    return;
  }
  obj->InvalidateHandle();  // assets: their owner frees them
}

// Reaches behaviours that are running and have had Start; the others are skipped by the walk.
void Runtime::BroadcastApplicationPause(bool paused) {
  ForEachRunning([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Runtime::BroadcastApplicationFocus(bool focused) {
  ForEachRunning([focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}
void Runtime::BroadcastApplicationQuit() {
  ForEachRunning([](Behaviour* b) { b->OnApplicationQuit(); });
}

void Runtime::NotifySceneUnloading(Scene& s) {
  EachService([&](Service* sv) { sv->OnSceneUnloading(s); });
}
// Services hear of it in ascending priority, and one created during the walk is not told, since
// the walk uses a copy.
void Runtime::NotifySceneLoaded(Scene& s) {
  EachService([&](Service* sv) { sv->OnSceneLoaded(s); });
}

}  // namespace engine
