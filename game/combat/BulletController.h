// An enemy bullet: hurts the monster it touches, and ends on its first touch of anything or after its time.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Stickman;

// API
//   static Fire(template, shooter, impulse)   a copy of the template at the shooter, fired by the fighter above
//                                             the shooter and pushed by the impulse (the shooting weapons)
class BulletController : public engine::Behaviour {
  ENGINE_COMPONENT(BulletController, engine::Behaviour)
 public:
  float bulletAttack = 1.f;
  engine::Ref<Stickman> stickmanEnemy;  // the enemy that fired it
  float delayedAutodestroy = 4.f;
  engine::Ref<engine::GameObject> hitParticles;

  static engine::GameObject* Fire(engine::GameObject* bulletTemplate, engine::Component* shooter,
                                  engine::Vector3 impulse);

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool ended_ = false;
  void End();
  engine::Routine AutoDestroy();
};
