// An enemy bullet: hurts the monster it touches, and ends on its first touch of anything or after its time.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Stickman;

class BulletController : public engine::Behaviour {
  ENGINE_COMPONENT(BulletController, engine::Behaviour)
 public:
  float bulletAttack = 1.f;
  engine::Ref<Stickman> stickmanEnemy;  // the enemy that fired it
  float delayedAutodestroy = 4.f;
  engine::Ref<engine::GameObject> hitParticles;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool ended_ = false;
  void End();
  engine::Routine AutoDestroy();
};
