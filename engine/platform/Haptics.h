// Haptic feedback: light, medium and heavy impacts, success and failure, rumbled on a game controller when
// one is plugged in, and recorded for tests.
#pragma once
#include <vector>

#include "engine/core/Service.h"

namespace engine {

enum class HapticKind { Light, Medium, Heavy, Success, Failure };

// API (static, on the current runtime)
//   void Play(kind)                     recorded, and rumbled on the first controller found (if any)
//   const std::vector<HapticKind>& recorded()   every kind played while enabled, oldest first
//   void ClearRecorded()
//   bool enabled() / SetEnabled(bool)   off: Play does nothing (the player's vibration setting)
// No controller, no SDL: nothing is initialised until a joystick device exists, and a missing or failing
// controller is never an error.
class Haptics : public Service {
 public:
  static void Play(HapticKind kind);
  static const std::vector<HapticKind>& recorded();
  static void ClearRecorded();
  static bool enabled();
  static void SetEnabled(bool on);

  Haptics();
  ~Haptics() override;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

 private:
  void Rumble(HapticKind kind);
  bool enabled_ = true;
  std::vector<HapticKind> recorded_;
  void* controller_ = nullptr;  // SDL_GameController*, kept out of the header
  bool sdlStarted_ = false;     // we initialised SDL's controller subsystem and must quit it
};

}  // namespace engine
