// How a shop item shows on a reward screen: its item name, the name a player reads, and the sprite shape and
// colour that draw it (a colour item is a disc of its colour; a weapon its strip icon).
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/math/Color.h"

struct ItemLook {
  ENGINE_RECORD(ItemLook)
  std::string item;
  std::string label;
  std::string sprite = "Circle";
  engine::Color color = engine::Color::white();
};
