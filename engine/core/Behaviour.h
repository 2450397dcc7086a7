// A component the runtime calls: lifecycle, per-frame and per-physics-step hooks, contacts, routines.
#pragma once
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

struct Collision;
class Collider;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  // Enabled, on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this behaviour; it runs at once until its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Lifecycle, in the order the runtime calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame hooks' own bodies only note that they do nothing, and the runtime stops calling them: an
  // override must not call them.
  virtual void FixedUpdate() { idleHooks_ |= 1u << kFixedHook; }
  virtual void Update() { idleHooks_ |= 1u << kUpdateHook; }
  virtual void LateUpdate() { idleHooks_ |= 1u << kLateHook; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts after each physics step, sent to both objects' behaviours.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}

  // Application focus and pause (window focus, minimise), broadcast to every active behaviour.
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Runtime;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // OnEnable has run and OnDisable has not
  bool startQueued_ = false;
  int slot_ = -1;         // index in the runtime's list of running behaviours
  int startSlot_ = -1;    // index in the runtime's start queue while startQueued_
  enum Hook { kFixedHook, kUpdateHook, kLateHook, kHookCount };
  unsigned idleHooks_ = 0;                  // hooks found to do nothing (their base bodies ran)
  int hookSlot_[kHookCount] = {-1, -1, -1};  // index in the runtime's list of each hook while in it
};

}  // namespace engine
