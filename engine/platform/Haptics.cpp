#include "engine/platform/Haptics.h"

#include <SDL.h>
#include <glob.h>

#include <cstdint>

#include "engine/platform/CurrentService.h"

namespace engine {

namespace {
struct Pulse {
  uint16_t low, high;  // motor strengths
  uint32_t ms;
};

Pulse PulseOf(HapticKind k) {
  switch (k) {
    case HapticKind::Light: return {0x2000, 0x4000, 20};
    case HapticKind::Medium: return {0x5000, 0x8000, 40};
    case HapticKind::Heavy: return {0xA000, 0xC000, 70};
    case HapticKind::Success: return {0x3000, 0xA000, 150};
    case HapticKind::Failure: return {0xC000, 0x4000, 300};
  }
  return {0, 0, 0};
}

// Looks for a joystick device without touching SDL, so that machines without one never start it.
bool JoystickDevicePresent() {
  glob_t g{};
  bool found = false;
  for (const char* pattern : {"/dev/input/js*", "/dev/input/by-id/*-event-joystick"}) {
    if (glob(pattern, 0, nullptr, &g) == 0 && g.gl_pathc > 0) found = true;
    globfree(&g);
    if (found) break;
  }
  return found;
}
}  // namespace

Haptics::Haptics() = default;

Haptics::~Haptics() {
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Haptics::Play(HapticKind kind) {
  Haptics& h = CurrentService<Haptics>();
  if (!h.enabled_) return;
  h.recorded_.push_back(kind);
  h.Rumble(kind);
}

void Haptics::Rumble(HapticKind kind) {
  auto* pad = static_cast<SDL_GameController*>(controller_);
  if (pad && !SDL_GameControllerGetAttached(pad)) {
    SDL_GameControllerClose(pad);
    controller_ = pad = nullptr;
  }
  if (!pad) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
      if (!JoystickDevicePresent()) return;
      if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
      sdlStarted_ = true;
    }
    for (int i = 0, n = SDL_NumJoysticks(); i < n && !pad; ++i)
      if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
    controller_ = pad;
    if (!pad) return;
  }
  Pulse p = PulseOf(kind);
  SDL_GameControllerRumble(pad, p.low, p.high, p.ms);  // controllers without motors answer -1: fine
}

const std::vector<HapticKind>& Haptics::recorded() { return CurrentService<Haptics>().recorded_; }
void Haptics::ClearRecorded() { CurrentService<Haptics>().recorded_.clear(); }
bool Haptics::enabled() { return CurrentService<Haptics>().enabled_; }
void Haptics::SetEnabled(bool on) { CurrentService<Haptics>().enabled_ = on; }

}  // namespace engine
