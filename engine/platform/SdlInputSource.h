// The live input of the window: the mouse's left button is the primary touch, touch-screen fingers are
// touches (the first one primary when the mouse is up), keys are keys. Also turns window events into the
// application's focus and pause events and the screen size, and a close request into a quit.
#pragma once
#include <array>

#include "engine/input/InputEvents.h"

namespace engine {

class Window;

class SdlInputSource : public InputSource {
 public:
  explicit SdlInputSource(Window* window);  // not owned
  void Poll(InputEvents& out, unsigned long long frame, double time) override;

 private:
  Vector2 ToPixels(float x, float y) const;                 // window points, y down
  Vector2 NormalisedToPixels(float x, float y) const;       // touch 0..1, y down
  void CancelAll(InputEvents& out);                         // focus lost: held pointers end as cancelled
  int FreePointerId() const;
  Window* window_;
  bool mouseDown_ = false;
  Vector2 mousePos_;
  struct Finger {
    long long sdlId = 0;
    int pointer = -1;  // -1: slot unused
    Vector2 position;
  };
  std::array<Finger, 10> fingers_{};
};

// SDL's key to ours (KeyCode::None when the game has no use for it).
KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace engine
