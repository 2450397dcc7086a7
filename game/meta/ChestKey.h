// A chest key lying in a level. The monster takes it by touching it: one more key held, an icon more on the
// key panel. A key taken in an earlier attempt at the same level stays hidden when the level is played again.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// API
//   Start()            on the "Pickup" layer; hidden when this level's key was already taken
//   OnTriggerEnter     the monster (a collider below a StickmanDefender) takes it; anything else is ignored
//   taken()            it was taken in this scene
class ChestKey : public engine::Behaviour {
  ENGINE_COMPONENT(ChestKey, engine::Behaviour)
 public:
  static constexpr const char* kLayer = "Pickup";

  engine::Ref<engine::GameObject> spawnParticles;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};
