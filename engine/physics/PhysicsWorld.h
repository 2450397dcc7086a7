// The physics world of one runtime, as a Service: steps the bodies at the fixed step, then sends contact and
// trigger callbacks. Created on first use (the first collider or body enabled, or the first query).
//
// Order inside one fixed step (see PHYSICS_ORDER.md):
//   FixedUpdate of behaviours -> OnFixedStep: apply settings and transforms moved by code, step the
//   solver once by fixedDeltaTime, write dynamic poses to transforms -> OnAfterFixedStep: Exit, Enter, Stay
//   callbacks of the pairs, each to the behaviours of both objects.
#pragma once
#include <memory>

#include "engine/core/Service.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

struct PhysicsWorldImpl;

class PhysicsWorld : public Service {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current runtime's world (created when missing).
  static PhysicsWorld& Get();
  // The current runtime's world if it exists.
  [[nodiscard]] static PhysicsWorld* Find();

  int priority() const override { return -200; }  // bodies move before agents and animators look at them
  void OnFixedStep(float dt) override;
  void OnAfterFixedStep() override;
  void OnSceneUnloading(Scene& scene) override;
  void OnSceneLoaded(Scene& scene) override;

  const PhysicsSettings& settings() const;
  // Replaces the settings (gravity, matrix...) and refreshes every pair.
  void ApplySettings(const PhysicsSettings& s);

  // Counts for tests and benchmarks.
  int colliderCount() const;
  int bodyCount() const;
  int touchingPairCount() const;

  PhysicsWorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
