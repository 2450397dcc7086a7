/*
 * Switches a behaviour on and off and ties its routines to it as their owner. The flags awoken_
 * and running_ are set before the callback they stand for, so a callback that switches the
 * behaviour again sees the new state. On an inactive object setEnabled only records the choice,
 * and the object's activation pass acts on it later.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Behaviour::~Behaviour() {
  if (Runtime* rt = Runtime::Current()) {
    if (running_ || startQueued_) rt->OnBehaviourStopped(this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy() && alive();
}

void Behaviour::setEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  GameObject* go = gameObject();
  if (go) go->SubtreeChanged();
  if (!go || !go->activeInHierarchy()) return;
  Runtime* rt = Runtime::Current();
  if (e) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Awake may have disabled this behaviour, deactivated the object or already led to OnEnable,
    // so all three are tested again.
    if (enabled_ && !running_ && go->activeInHierarchy()) {
      running_ = true;
      rt->OnBehaviourRunning(this);
      OnEnable();
    }
  } else if (running_) {
    running_ = false;
    rt->OnBehaviourStopped(this);
    OnDisable();
  }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) return {};  // a routine needs a running owner
  return Runtime::Current()->routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle& h) {
  if (h) Runtime::Current()->routines().Stop(h);
  h = {};
}

void Behaviour::StopAllRoutines() { Runtime::Current()->routines().StopOwner(this); }

}  // namespace engine
