/*
 * Registers the icon's name, sprite and colour as fields for content.
 */
#include "game/powerups/PowerupIcon.h"

#include "engine/content/Fields.h"

void PowerupIcon::DeclareFields(engine::FieldList<PowerupIcon>& f) {
  f.Field("name", &PowerupIcon::name).Field("sprite", &PowerupIcon::sprite).Field("color", &PowerupIcon::color);
}
