// Haptic feedback (light, medium and heavy impacts, success, failure): played on whatever device the window
// layer installs, and recorded for tests.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

enum class HapticKind { Light, Medium, Heavy, Success, Failure };

const char* HapticKindName(HapticKind kind);  // "Light", "Medium", ...

// How each kind should feel on a two-motor controller: motor strengths 0..1 and a duration.
struct HapticPulse {
  float lowMotor, highMotor;
  uint32_t milliseconds;
};
HapticPulse PulseOf(HapticKind kind);

// What makes a pulse felt (a controller's rumble). The window layer installs one with Haptics::SetDevice;
// without one, Play only records. A device never throws and treats a missing controller as a no-op.
class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;
  virtual void Play(HapticKind kind) = 0;
};

// API (static, on the current runtime)
//   void Play(kind)                     when enabled: recorded (if recording) and handed to the device (if any)
//   bool enabled() / SetEnabled(bool)   off: Play does nothing (the player's vibration setting)
//   void SetDevice(unique_ptr)          nullptr removes it (the null device: nothing is felt)
//   HapticsDevice* device()
//   bool recording() / SetRecording(bool)   on by default in a headless runtime
//   const std::vector<HapticKind>& recorded()   kinds played while recording, oldest first
//   void ClearRecorded()
class Haptics : public Service {
 public:
  int priority() const override { return 0; }  // no frame hooks
  static void Play(HapticKind kind);
  static bool enabled();
  static void SetEnabled(bool on);
  static void SetDevice(std::unique_ptr<HapticsDevice> device);
  static HapticsDevice* device();
  static bool recording();
  static void SetRecording(bool on);
  static const std::vector<HapticKind>& recorded();
  static void ClearRecorded();

  Haptics();  // recording follows the current runtime's headless option
  ~Haptics() override;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

 private:
  bool enabled_ = true;
  bool recording_ = false;
  std::vector<HapticKind> recorded_;
  std::unique_ptr<HapticsDevice> device_;
};

}  // namespace engine
