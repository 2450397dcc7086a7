// Clips the UI below it to its rectangle, for drawing and for pointer hits (scroll views, bars).
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Mask : public Behaviour {
  ENGINE_COMPONENT(Mask, engine::Behaviour)
 public:
  bool showMaskGraphic = true;  // false: the graphic on the mask's own object only clips, it is not drawn
};

}  // namespace engine
