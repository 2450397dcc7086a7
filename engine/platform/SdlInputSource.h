// The live input of the window: the mouse's left button is the primary touch, touch-screen fingers are
// touches (the first one primary when the mouse is up), keys are keys, gamepads steer and press. Also turns window events into the
// application's focus and pause events and the screen size, and a close request into a quit.
#pragma once
#include "engine/input/InputEvents.h"
#include "engine/platform/SdlGamepads.h"
#include "engine/platform/SdlPointerTracker.h"

namespace engine {

class Window;

class SdlInputSource : public InputSource {
 public:
  explicit SdlInputSource(Window* window);  // not owned
  void Poll(InputEvents& out, unsigned long long frame, double time) override;

 private:
  Vector2 ToPixels(float x, float y) const;            // window points, y down
  Vector2 NormalisedToPixels(float x, float y) const;  // touch 0..1, y down
  Window* window_;
  SdlPointerTracker pointers_;
  SdlGamepads gamepads_;
};

// SDL's key to ours (KeyCode::None when the game has no use for it).
KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace engine
