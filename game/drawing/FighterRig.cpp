/*
 * Keeps the weapon reference and the flag beside it in step through one setter, and registers the
 * rig's fields by name.
 */
#include "game/drawing/FighterRig.h"

#include "engine/content/Fields.h"
#include "game/drawing/DrawPoint.h"

ENGINE_DEFINE_COMPONENT(FighterRig) {
  f.Field("attachPoints", &FighterRig::attachPoints)
      .Field("currentProjectile", &FighterRig::currentProjectile)
      .Field("hasWeapon", &FighterRig::hasWeapon)
      .Field("healthBar", &FighterRig::healthBar);
}

// Passing null disarms the fighter.
void FighterRig::SetWeapon(engine::GameObject* weapon) {
  currentProjectile = weapon;
  hasWeapon = weapon != nullptr;
}

void FighterRig::HideHealthBar() {
  if (healthBar) healthBar->SetActive(false);
}
