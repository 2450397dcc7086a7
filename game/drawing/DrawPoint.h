// An attach point of a fighter: drawn parts hang under it and move with the bone it sits on.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "game/common/BodyPart.h"

class DrawPoint : public engine::Behaviour {
  ENGINE_COMPONENT(DrawPoint, engine::Behaviour)
 public:
  BodyPart bodyPart = BodyPart::NONE;
};
