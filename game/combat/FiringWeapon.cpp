/*
 * Registers the bullet template as a content field named bulletPrefab.
 */
#include "game/combat/FiringWeapon.h"

#include "engine/content/Fields.h"

ENGINE_DEFINE_COMPONENT(FiringWeapon) { f.Field("bulletPrefab", &FiringWeapon::bulletPrefab); }
