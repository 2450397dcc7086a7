// The loudspeaker: SDL's default playback device, fed by queueing each frame's block (no audio thread of ours).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/platform/AudioDevice.h"

namespace engine {

// API
//   static Open(sampleRate)   the default device, or null when the machine has none (logged once)
// The queue is kept between a small prebuffer and a latency cap: a frame that stalls gets silence padded in
// front, a backlog beyond the cap is dropped rather than heard late.
class SdlAudioDevice : public AudioDevice {
 public:
  static std::unique_ptr<SdlAudioDevice> Open(int sampleRate);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Submit(const float* samples, size_t count) override;
  int sampleRate() const override { return rate_; }

 private:
  SdlAudioDevice(uint32_t id, int rate) : id_(id), rate_(rate) {}
  uint32_t id_;
  int rate_;
};

}  // namespace engine
