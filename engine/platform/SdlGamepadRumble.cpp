#include "engine/platform/SdlGamepadRumble.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
Uint16 Motor(float strength) { return static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 0xFFFF); }
}  // namespace

void SdlGamepadRumble::Play(HapticKind kind) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  const HapticPulse p = PulseOf(kind);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // Only pads already opened by the input side: FromInstanceID does not open one.
    SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (c) SDL_GameControllerRumble(c, Motor(p.lowMotor), Motor(p.highMotor), p.milliseconds);  // a pad without motors says no; fine
  }
}

}  // namespace engine
