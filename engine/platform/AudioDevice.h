// Where mixed sound goes: a loudspeaker, a file, or nowhere. The audio service hands each frame's block here.
#pragma once
#include <cstddef>

namespace engine {

// API
//   Submit(samples, count)   one block of mono samples in -1..1 at sampleRate(), oldest first
//   sampleRate()             samples per second the device takes
// A device never throws; one that fails (unplugged, disk full) drops what it cannot take and logs it once.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Submit(const float* samples, size_t count) = 0;
  virtual int sampleRate() const = 0;
};

}  // namespace engine
