// The bar under the monster that counts a power-up's remaining time down: a BarController as it is.
#pragma once
#include "game/combat/BarController.h"

class PowerUpBarController : public BarController {
  ENGINE_COMPONENT(PowerUpBarController, BarController)
};
