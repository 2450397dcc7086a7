// A weapon pick-up in the level: the monster entering it takes its weapon template as the piece it throws.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class WeaponCollect : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponCollect, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> weaponType;

  void OnTriggerEnter(engine::Collider* other) override;
};
