// A gamepad made in software with SDL's virtual joystick: it shows up to the game-controller API like a
// plugged-in pad, so tests drive the real gamepad path with it. It also keeps the rumbles it was asked for.
#pragma once
#include <cstdint>
#include <vector>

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

  struct Rumble {
    uint16_t low, high;  // motor strengths as SDL hands them, 0..65535
  };
  const std::vector<Rumble>& rumbles() const { return rumbles_; }  // oldest first, stops (0, 0) left out

 private:
  bool started_ = false;
  int device_ = -1;
  _SDL_Joystick* joystick_ = nullptr;
  std::vector<Rumble> rumbles_;
};

}  // namespace engine
