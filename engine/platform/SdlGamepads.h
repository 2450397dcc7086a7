// The gamepads SDL's game-controller API sees: opens each one as it is attached, and each frame hands in the
// left stick (when it moved) and the A, B and Start buttons as keys. Several pads act as one: the stick
// pushed furthest steers, a button is down while any pad holds it.
#pragma once
#include <array>
#include <vector>

#include "engine/input/InputEvents.h"

struct _SDL_GameController;

namespace engine {

class SdlGamepads : public InputSource {
 public:
  SdlGamepads();  // starts SDL's game-controller subsystem
  ~SdlGamepads() override;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  void Poll(InputEvents& out, unsigned long long frame = 0, double time = 0) override;
  int count() const { return static_cast<int>(pads_.size()); }

 private:
  void OpenAttached();
  struct Pad {
    int instance;
    _SDL_GameController* controller;
  };
  bool started_ = false;
  std::vector<Pad> pads_;
  Vector2 stick_;
  std::array<bool, 3> held_{};
};

}  // namespace engine
