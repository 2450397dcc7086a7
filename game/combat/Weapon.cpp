/*
 * Binds the held weapon's pose, grip, drawing reference, damage and speed to the names content
 * data uses for them.
 */
#include "game/combat/Weapon.h"

#include "engine/content/Fields.h"

ENGINE_DEFINE_COMPONENT(Weapon) {
  f.Field("localRotationIngame", &Weapon::localRotationIngame)
      .Field("scaleIngame", &Weapon::scaleIngame)
      .Field("impactDamage", &Weapon::impactDamage)
      .Field("attackSpeed", &Weapon::attackSpeed)
      .Field("drawReferencePoint", &Weapon::drawReferencePoint)
      .Field("handler", &Weapon::handler);
}
