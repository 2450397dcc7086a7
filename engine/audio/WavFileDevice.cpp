/*
 * Streams samples into a WAV file whose header is rewritten as it grows. Create writes a header
 * for zero samples to reserve its 44 bytes, Submit appends PCM after it, and PatchHeader goes back
 * to fill in the real sizes. The first failed or oversized block sets failed_, after which Submit
 * does nothing.
 */
#include "engine/audio/WavFileDevice.h"

#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
// A 16-bit mono WAV holds at most this many samples (its sizes are 32-bit).
constexpr uint64_t kMaxSamples = (0xFFFFFFFFull - 36) / 2;
}  // namespace

std::unique_ptr<WavFileDevice> WavFileDevice::Create(const std::string& path, int sampleRate) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    Debug::LogError("Cannot write the sound file \"" + path + "\"");
    return nullptr;
  }
  const auto header = WavHeader(sampleRate, 0);
  f.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
  return std::unique_ptr<WavFileDevice>(new WavFileDevice(std::move(f), path, sampleRate));
}

WavFileDevice::WavFileDevice(std::ofstream file, std::string path, int rate)
    : file_(std::move(file)), path_(std::move(path)), rate_(rate) {}

WavFileDevice::~WavFileDevice() {
  PatchHeader();
}

void WavFileDevice::Submit(const float* samples, size_t count) {
  if (failed_) return;
  // Checked before writing, so a block that does not fit is dropped whole and the count stays
  // within the header's 32-bit sizes.
  if (written_ + count > kMaxSamples) {
    failed_ = true;
    Debug::LogError("The sound file \"" + path_ + "\" is full (4 GB): the rest of the run is not written");
    return;
  }
  std::vector<int16_t> pcm(count);
  for (size_t i = 0; i < count; ++i) pcm[i] = ToPcm16(samples[i]);
  // WAV is little-endian, like every machine the game runs on.
  file_.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(count * 2));
  if (!file_) {
    failed_ = true;
    Debug::LogError("Cannot write the sound file \"" + path_ + "\": the rest of the run is not written");
    return;
  }
  written_ += count;
  sinceHeader_ += count;
  // At 48000 Hz with blocks of 512, the header is patched after 94 blocks, or 48128 samples.
  if (sinceHeader_ >= static_cast<uint64_t>(rate_)) PatchHeader();
}

void WavFileDevice::PatchHeader() {
  sinceHeader_ = 0;
  if (!file_.is_open()) return;
  // A failed write leaves the stream refusing further output; clearing that state lets the header
  // still be tried for the blocks counted in written_.
  file_.clear();
  const auto pos = file_.tellp();
  const auto header = WavHeader(rate_, static_cast<uint32_t>(written_));
  file_.seekp(0);
  file_.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
  // Back to the end of the samples, or the next Submit would overwrite the start of the sound.
  file_.seekp(pos);
  file_.flush();
}

}  // namespace engine
