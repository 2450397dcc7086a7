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
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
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
};

}  // namespace engine
