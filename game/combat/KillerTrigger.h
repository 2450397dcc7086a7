// A damaging zone (a spinning blade): hurts the monster touching it at most once per cooldown, and breaks
// money blocks that fall in without paying out.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Stickman;
class StickmanDefender;

class KillerTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(KillerTrigger, engine::Behaviour)
 public:
  float attack = 1.f;
  float cooldown = 1.f;
  engine::Ref<Stickman> stickmanParent;  // its position is the attacker's
  bool attackEnabled = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;

 private:
  engine::Routine Attack(engine::Ref<StickmanDefender> defender);
};
