// 16-bit PCM WAV files: read (sounds kept as files in content, tests checking what was played) and written by
// WavFileDevice.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WavData {
  int sampleRate = 0;
  std::vector<float> samples;  // mono in -1..1; a stereo file is averaged
};

// API
//   ReadWav(path, out, error)   false with `error` set on a missing, truncated or unsupported file
//   WavHeader(sampleRate, sampleCount)   the 44 bytes before mono 16-bit samples
//   ToPcm16(x)                  one sample clamped to -1..1 and rounded
bool ReadWav(const std::string& path, WavData& out, std::string& error);
std::vector<uint8_t> WavHeader(int sampleRate, uint32_t sampleCount);
int16_t ToPcm16(float x);

}  // namespace engine
