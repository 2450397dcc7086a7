// A per-runtime subsystem (physics world, navigation, renderer, tweens, prefs...): created on first use,
// called at fixed points of the frame, destroyed with the runtime.
#pragma once

namespace engine {

class Scene;

class Service {
 public:
  virtual ~Service() = default;

  // Lower runs first within each hook. Every service states its own (docs/frame_order.md lists them), so that
  // the order never hangs on which service happened to be created first.
  virtual int priority() const = 0;

  virtual void OnFrameStart() {}        // after input is sampled
  virtual void OnFixedStep(float dt) {} // after every FixedUpdate of a fixed step (the physics step)
  virtual void OnAfterFixedStep() {}    // after OnFixedStep of all services (contact callbacks)
  virtual void OnUpdate() {}            // after every Update (agents, animators)
  virtual void OnLateUpdate() {}        // after every LateUpdate (tweens, then cameras, then UI layout)
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}        // after pending destroys, before a pending scene load
  virtual void OnSceneUnloading(Scene&) {}
  virtual void OnSceneLoaded(Scene&) {}
};

}  // namespace engine
