// The marker on the magnet power-up's sphere trigger. Coins ignore touches by colliders that carry it, so the
// sphere pulls coins without collecting them; it passes the coins that enter it on to its magnet.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class MagnetTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(MagnetTrigger, engine::Behaviour)
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};
