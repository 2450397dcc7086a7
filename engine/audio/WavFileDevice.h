// `--audio-out FILE`: every block the mixer makes goes to a WAV file instead of a loudspeaker, so a test can
// check exactly what a player would hear, frame by frame.
#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/AudioDevice.h"

namespace engine {

// API
//   static Create(path, sampleRate)   null with an error logged when the file cannot be written
//   samplesWritten()
// The header's sizes are brought up to date about once a second and on close, so a run that is killed
// leaves a playable file.
class WavFileDevice : public AudioDevice {
 public:
  static std::unique_ptr<WavFileDevice> Create(const std::string& path, int sampleRate);
  ~WavFileDevice() override;

  void Submit(const float* samples, size_t count) override;
  int sampleRate() const override { return rate_; }
  uint64_t samplesWritten() const { return written_; }

 private:
  WavFileDevice(std::ofstream file, std::string path, int rate);
  void PatchHeader();
  std::ofstream file_;
  std::string path_;
  int rate_;
  uint64_t written_ = 0;
  uint64_t sinceHeader_ = 0;
  bool failed_ = false;
};

}  // namespace engine
