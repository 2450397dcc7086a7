// The manager's entry for one timed power-up that was picked: running, or waiting in the queue.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/powerups/PowerupType.h"

class Powerup;
class PowerupUIView;

struct ActivePowerup {
  PowerupType type = PowerupType::VELOCITY;
  std::string icon;  // the sprite shape of its icon
  float timeLeft = 0.f;
  engine::Ref<PowerupUIView> uiView;
  bool isInQueue = false;
  engine::Ref<Powerup> powerup;
};
