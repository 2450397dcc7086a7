// Takes its object off screen when the monster is sent into the level: the drawing screen's furniture (frame,
// ink bar, palette, buttons) has no business over the fight.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class HideWhenMonsterSent : public engine::Behaviour {
  ENGINE_COMPONENT(HideWhenMonsterSent, engine::Behaviour)
 public:
  void Awake() override;

 private:
  engine::Subscription onSend_;
};
