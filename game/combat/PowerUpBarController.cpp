/*
 * Registers the component and adds no content fields here.
 */
#include "game/combat/PowerUpBarController.h"

#include "engine/content/Fields.h"

ENGINE_DEFINE_COMPONENT(PowerUpBarController) {}
