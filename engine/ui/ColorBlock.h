// The tints a selectable shows in each state, and how fast it fades between them.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/math/Color.h"

namespace engine {

struct ColorBlock {
  ENGINE_RECORD(ColorBlock)
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.f;
  float fadeDuration = 0.1f;  // seconds of real time
};

}  // namespace engine
