// Raw input events a source hands to the input state: pointers (mouse or fingers) and keys.
#pragma once
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Down;
  int id = 0;  // 0 is the primary pointer: the mouse's left button or the first finger
  Vector2 position;  // pixels, origin bottom left
};

struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = true;
};

struct InputEvents {
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
  Vector2 scrollDelta;
  bool hasMousePosition = false;
  Vector2 mousePosition;  // hover position when no button is held
  bool hasStick = false;
  Vector2 stick;  // the gamepad's left stick when it changed: each axis -1..1, y up
};

// A producer of input: the live window (SDL) or a script (tests, the autopilot).
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends this frame's events. `frame` and `time` (unscaled seconds) let scripts schedule.
  virtual void Poll(InputEvents& out, unsigned long long frame, double time) = 0;
};

}  // namespace engine
