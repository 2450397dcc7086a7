// One power-up icon resource: the name the manager looks it up by ("PowerIcon_Velocity"...), the sprite
// shape that draws it and its colour.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/math/Color.h"

struct PowerupIcon {
  ENGINE_RECORD(PowerupIcon)
  std::string name;
  std::string sprite;  // a sprite shape name ("Lightning", "Shield"...)
  engine::Color color = engine::Color::white();
};
