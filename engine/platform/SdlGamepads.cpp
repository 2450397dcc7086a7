/*
 * Merges all open pads into one by polling their state rather than reading SDL's event queue. A
 * poll refreshes SDL, brings the list of open pads up to date, combines their sticks and buttons,
 * and reports only what differs from the values kept from the poll before. Those kept values
 * belong to the merged pad, so unplugging the only pad that holds a button reports its release on
 * the next poll.
 */
#include "engine/platform/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Matched by index with kKeys and held_: a new button must be added to both tables, and the array
// sizes here and in Poll must grow with them.
constexpr std::array<SDL_GameControllerButton, 3> kButtons = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                              SDL_CONTROLLER_BUTTON_START};
constexpr std::array<KeyCode, 3> kKeys = {KeyCode::GamepadA, KeyCode::GamepadB, KeyCode::GamepadStart};

float Axis(SDL_GameController* c, SDL_GameControllerAxis a) {
  // SDL's axis runs from -32768 to 32767, so the low end divides to just below -1 and the clamp
  // brings it back.
  return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.f, -1.f, 1.f);
}
}  // namespace

SdlGamepads::SdlGamepads() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) Debug::LogWarning(std::string("Gamepads unavailable: ") + SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
  for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::OpenAttached() {
  pads_.erase(std::remove_if(pads_.begin(), pads_.end(),
                             [](const Pad& p) {
                               if (SDL_GameControllerGetAttached(p.controller)) return false;
                               SDL_GameControllerClose(p.controller);
                               return true;
                             }),
              pads_.end());
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Device indices shift as pads come and go; the instance id stays with a pad while it is
    // connected, so that is what tells an open pad from a new one.
    const int instance = SDL_JoystickGetDeviceInstanceID(i);
    if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; })) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) pads_.push_back({instance, c});
  }
}

void SdlGamepads::Poll(InputEvents& out, unsigned long long, double) {
  if (!started_) return;
  SDL_GameControllerUpdate();
  OpenAttached();
  Vector2 stick;
  std::array<bool, 3> held{};
  for (const Pad& p : pads_) {
    // SDL's y grows downwards; the game's grows up.
    const Vector2 v(Axis(p.controller, SDL_CONTROLLER_AXIS_LEFTX), -Axis(p.controller, SDL_CONTROLLER_AXIS_LEFTY));
    if (v.magnitude() > stick.magnitude()) stick = v;
    for (size_t b = 0; b < kButtons.size(); ++b) held[b] = held[b] || SDL_GameControllerGetButton(p.controller, kButtons[b]);
  }
  if (!(stick == stick_)) {
    stick_ = stick;
    out.hasStick = true;
    out.stick = stick;
  }
  for (size_t b = 0; b < kButtons.size(); ++b) {
    if (held[b] != held_[b]) out.keys.push_back({kKeys[b], held[b]});
  }
  held_ = held;
}

}  // namespace engine
