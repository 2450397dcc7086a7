// Presses the button it sits on when one of its keys goes down (a gamepad's buttons are keys too), so a
// keyboard or pad reaches the same screens a finger does. Only while the button is shown and interactable, and
// not in the frame it appears: the key that opened a screen does not press that screen's button as well.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"

namespace engine {

class KeyShortcut : public Behaviour {
  ENGINE_COMPONENT(KeyShortcut, engine::Behaviour)
 public:
  std::vector<KeyCode> keys;

  void Update() override;

 private:
  uint64_t lastFrame_ = 0;  // the frame of the previous update; 0: none yet
};

}  // namespace engine
