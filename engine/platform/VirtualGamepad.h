// A gamepad made in software with SDL's virtual joystick: it shows up to the game-controller API like a
// plugged-in pad, so tests drive the real gamepad path with it.
#pragma once
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

struct _SDL_Joystick;

namespace engine {

class VirtualGamepad {
 public:
  VirtualGamepad();  // attaches it; ok() tells whether SDL could
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  bool ok() const { return joystick_ != nullptr; }
  void SetStick(Vector2 v);                   // the left stick, each axis -1..1, y up
  void SetButton(KeyCode button, bool down);  // GamepadA, GamepadB or GamepadStart

 private:
  bool started_ = false;
  int device_ = -1;
  _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace engine
