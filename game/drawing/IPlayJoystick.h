// The on-screen joystick as the drawing flow sees it: shown and placed when the monster is sent.
#pragma once

class IPlayJoystick {
 public:
  virtual ~IPlayJoystick() = default;
  virtual void InitJoystick() = 0;
};
