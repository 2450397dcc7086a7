/*
 * Attaches a virtual joystick to SDL, opens it, and writes stick and button states into it, which
 * readers see after SDL's next joystick update. If any step of the setup fails, joystick_ stays
 * null and the setters do nothing. The destructor undoes the steps in reverse order.
 */
#include "engine/platform/VirtualGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping first keeps the result inside Sint16: 1.2 gives 32767, and 0.5 gives 16384 after
// rounding.
Sint16 AxisValue(float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); }
}  // namespace

VirtualGamepad::VirtualGamepad() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) return;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Virtual gamepad";
  // SDL hands this pointer back to the rumble callback, so the object must stay at its address
  // while attached; the deleted copies help keep it there.
  desc.userdata = this;
  // SDL ends a timed rumble by asking for (0, 0); only the pulses themselves are of interest.
  desc.Rumble = [](void* self, Uint16 low, Uint16 high) -> int {
    if (low || high) static_cast<VirtualGamepad*>(self)->rumbles_.push_back({low, high});
    return 0;
  };
  device_ = SDL_JoystickAttachVirtualEx(&desc);
  if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
}

VirtualGamepad::~VirtualGamepad() {
  if (joystick_) SDL_JoystickClose(joystick_);
  if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualGamepad::SetStick(Vector2 v) {
  if (!joystick_) return;
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, AxisValue(v.x));
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, AxisValue(-v.y));
}

void VirtualGamepad::SetButton(KeyCode button, bool down) {
  if (!joystick_) return;
  // Stays -1 for any other key, which is then ignored.
  int b = -1;
  if (button == KeyCode::GamepadA) b = SDL_CONTROLLER_BUTTON_A;
  if (button == KeyCode::GamepadB) b = SDL_CONTROLLER_BUTTON_B;
  if (button == KeyCode::GamepadStart) b = SDL_CONTROLLER_BUTTON_START;
  if (b >= 0) SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED);
}

}  // namespace engine
