// Base of the level's attackable things (crates, targets, random boxes): the monster aims at the closest one
// when no enemy is near. The level collects every one under it into its playerTargets when it starts.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

// API
//   OnContact(collider)    a projectile touched it (the projectile's collider); a kind that counts such
//                          hits overrides this, the others react to their own collisions only
//   RemoveFromTargets()    leaves the current level's playerTargets (the monster aims at it no more)
//   DestroySelf()          destroys its object
//   PlayEffect(effect, at) a playing copy of one of its effect templates at a point (none for a missing one)
class PlayerTarget : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerTarget, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> deathParticles;  // may be absent
  engine::Ref<engine::GameObject> scoreParticles;  // may be absent
  int hitsToDestroy = 1;
  engine::SceneEvent<> OnPlayerTargetHit;  // every counted hit

  virtual void OnContact(engine::Collider* other);
  void RemoveFromTargets();
  void DestroySelf();

 protected:
  static void PlayEffect(engine::GameObject* effect, const engine::Vector3& at);
};
