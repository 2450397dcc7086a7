/*
 * Adds this power-up's speed to the shared CharacterManager multiplier while it is applied and
 * subtracts the same amount at the stop, so other contributions to that multiplier survive.
 */
#include "game/powerups/PowerupSpeed.h"

#include "engine/content/Fields.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(PowerupSpeed) {
  f.Field("speed", &PowerupSpeed::speed).Field("extraPowerTrail", &PowerupSpeed::extraPowerTrail);
}

void PowerupSpeed::ApplyEffects() {
  Powerup::ApplyEffects();
  if (CharacterManager* cm = CharacterManager::get()) cm->speedMultiplier += speed;
  if (extraPowerTrail && character && !instancedExtraPowerTrail) {
    instancedExtraPowerTrail = engine::Instantiate(extraPowerTrail.get(), character->transform());
    if (instancedExtraPowerTrail) instancedExtraPowerTrail->SetActive(true);
  }
}

void PowerupSpeed::StopEffects() {
  // Read before BaseStop runs; a power-up stopped without having been applied must not lower the
  // multiplier.
  const bool wasApplied = applied();
  BaseStop();
  if (wasApplied)
    if (CharacterManager* cm = CharacterManager::get()) cm->speedMultiplier -= speed;
  if (instancedExtraPowerTrail) engine::Destroy(instancedExtraPowerTrail.get());
  instancedExtraPowerTrail = nullptr;
}
