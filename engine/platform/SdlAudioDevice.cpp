/*
 * Plays mono float samples by pushing them into SDL's queue. Open starts the audio subsystem,
 * opens a device and unpauses it; Submit then steers the queue's length, padding it when empty and
 * dropping blocks when it is too long. The destructor closes the device before releasing the
 * subsystem.
 */
#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr double kPrebufferSeconds = 0.04;
constexpr double kMaxLatencySeconds = 0.15;
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int sampleRate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("No sound device: ") + SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main loop
  SDL_AudioSpec have{};
  // With no format changes allowed (the last 0), SDL converts to the requested format itself, so
  // sampleRate stays right for the byte sums in Submit.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    Debug::LogWarning(std::string("No sound device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id, sampleRate));
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Submit(const float* samples, size_t count) {
  const size_t bytesPerSecond = static_cast<size_t>(rate_) * sizeof(float);
  const size_t queued = SDL_GetQueuedAudioSize(id_);
  // Drops the whole block while more than 0.15 s is waiting, which bounds the delay: at 48000 Hz
  // that is 28800 bytes, or 7200 samples.
  if (queued > static_cast<size_t>(kMaxLatencySeconds * static_cast<double>(bytesPerSecond))) return;
  if (queued == 0) {
    // Ran dry (start, or a stalled frame): a little silence first so the next frames arrive in time.
    std::vector<float> pad(static_cast<size_t>(kPrebufferSeconds * rate_), 0.f);
    SDL_QueueAudio(id_, pad.data(), static_cast<Uint32>(pad.size() * sizeof(float)));
  }
  SDL_QueueAudio(id_, samples, static_cast<Uint32>(count * sizeof(float)));
}

}  // namespace engine
