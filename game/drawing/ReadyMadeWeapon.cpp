/*
 * Registers the three fitting fields by name; the getters in the header return them unchanged.
 */
#include "game/drawing/ReadyMadeWeapon.h"

#include "engine/content/Fields.h"

ENGINE_DEFINE_COMPONENT(ReadyMadeWeapon) {
  f.Field("localRotationIngame", &ReadyMadeWeapon::localRotationIngame)
      .Field("scaleIngame", &ReadyMadeWeapon::scaleIngame)
      .Field("handler", &ReadyMadeWeapon::handler);
}
