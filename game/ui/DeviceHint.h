// A label that names the control of the device in use: its touch wording until a key or a gamepad is
// pressed, then that device's key or button ("PRESS SPACE", "START"), and the touch wording again on the
// next touch. The wordings are text keys, shown in the player's language (a key the texts table lacks shows
// as written); an empty wording leaves the label blank for that device.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"

class DeviceHint : public engine::Behaviour {
  ENGINE_COMPONENT(DeviceHint, engine::Behaviour)
 public:
  std::string touchText;
  std::string keyboardText;
  std::string gamepadText;

  void OnEnable() override;
  void Update() override;

 private:
  void Show(engine::InputDevice device);
  engine::InputDevice shown_ = engine::InputDevice::Touch;
  bool known_ = false;
};
