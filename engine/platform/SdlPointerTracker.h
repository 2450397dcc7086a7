// Turns the window's raw mouse, finger and focus happenings into the engine's pointer events: the mouse's
// left button is pointer 0; fingers take the lowest free id (0 when the mouse is up); losing focus or
// minimising cancels every held pointer and pauses the application, regaining focus resumes it.
// No SDL in here, so it can be driven directly.
#pragma once
#include <array>

#include "engine/input/InputEvents.h"

namespace engine {

class SdlPointerTracker {
 public:
  // Positions are pixels, origin bottom left.
  void MouseDown(Vector2 p, InputEvents& out);
  void MouseUp(Vector2 p, InputEvents& out);
  void MouseMove(Vector2 p, InputEvents& out);
  void FingerDown(long long finger, Vector2 p, InputEvents& out);
  void FingerMove(long long finger, Vector2 p, InputEvents& out);
  void FingerUp(long long finger, Vector2 p, InputEvents& out);
  void FocusLost(InputEvents& out);
  void Minimised(InputEvents& out);
  void FocusGained();
  void Restored();

  int heldCount() const;

 private:
  void CancelAll(InputEvents& out);
  int FreePointerId() const;
  struct Finger {
    long long id = 0;
    int pointer = -1;  // -1: slot unused
    Vector2 position;
  };
  bool mouseDown_ = false;
  Vector2 mousePos_;
  std::array<Finger, 10> fingers_{};
};

}  // namespace engine
