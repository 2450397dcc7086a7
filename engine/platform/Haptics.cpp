/*
 * Routes haptic kinds to an optional device and an optional in-memory record, and maps each kind
 * to motor strengths and a duration. The static functions share one state through CurrentService,
 * and the enabled flag gates both outputs. Play hands over the kind itself, so turning it into a
 * pulse with PulseOf is left to the device.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/CurrentService.h"

namespace engine {

const char* HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Light: return "Light";
    case HapticKind::Medium: return "Medium";
    case HapticKind::Heavy: return "Heavy";
    case HapticKind::Success: return "Success";
    case HapticKind::Failure: return "Failure";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

HapticPulse PulseOf(HapticKind kind) {
  switch (kind) {
    case HapticKind::Light: return {0.12f, 0.25f, 20};
    case HapticKind::Medium: return {0.31f, 0.5f, 40};
    case HapticKind::Heavy: return {0.62f, 0.75f, 70};
    case HapticKind::Success: return {0.19f, 0.62f, 150};  // a bright buzz
    case HapticKind::Failure: return {0.75f, 0.25f, 300};  // a long low grumble
  }
  // An unknown kind gives a pulse of no strength and no length.
  return {0, 0, 0};
}

Haptics::Haptics() {
  Runtime* rt = Runtime::Current();
  // Read once at construction; without a runtime, recording starts off.
  recording_ = rt && rt->options().headless;
}

Haptics::~Haptics() = default;

void Haptics::Play(HapticKind kind) {
  Haptics& h = CurrentService<Haptics>();
  // Tested before recording, so a disabled Play leaves no trace in recorded().
  if (!h.enabled_) return;
  if (h.recording_) h.recorded_.push_back(kind);
  if (h.device_) h.device_->Play(kind);
}

bool Haptics::enabled() { return CurrentService<Haptics>().enabled_; }
void Haptics::SetEnabled(bool on) { CurrentService<Haptics>().enabled_ = on; }
void Haptics::SetDevice(std::unique_ptr<HapticsDevice> device) { CurrentService<Haptics>().device_ = std::move(device); }
HapticsDevice* Haptics::device() { return CurrentService<Haptics>().device_.get(); }
bool Haptics::recording() { return CurrentService<Haptics>().recording_; }
void Haptics::SetRecording(bool on) { CurrentService<Haptics>().recording_ = on; }
const std::vector<HapticKind>& Haptics::recorded() { return CurrentService<Haptics>().recorded_; }
void Haptics::ClearRecorded() { CurrentService<Haptics>().recorded_.clear(); }

}  // namespace engine
