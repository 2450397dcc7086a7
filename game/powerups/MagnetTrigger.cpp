/*
 * Hands the colliders that enter the sphere to the PowerupMagnet up its hierarchy, which decides
 * whether they are coins to pull.
 */
#include "game/powerups/MagnetTrigger.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/powerups/PowerupMagnet.h"

ENGINE_DEFINE_COMPONENT(MagnetTrigger) {}

void MagnetTrigger::OnTriggerEnter(engine::Collider* other) {
  if (auto* magnet = gameObject()->GetComponentInParent<PowerupMagnet>(true)) magnet->OnCoinEnter(other);
}
