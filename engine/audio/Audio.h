// Sound effects and music by name: the runtime's audio service. Sounds come from content (audio/sounds.json);
// each frame's block is mixed at the end of the frame and handed to the output device, so the same frames
// give the same samples whatever the wall clock does.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Service.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

// One playing sound, to change or stop it later. 0 is none.
using SoundHandle = uint32_t;

struct PlayedSound {
  std::string name;
  uint64_t frame;   // Time::frameCount() when it was asked for
  uint64_t sample;  // the first sample of the output it sounds in (0 with no output)
};

// API (static, on the current runtime)
//   Play(name, volume = 1, pitch = 1)   an effect (or a music-bus sound); `pitch` multiplies the sound's own
//                                       random rate; 0 when sound is off, the name is unknown (warned once)
//                                       or nothing is there to hear it
//   SetPitch(handle, pitch) / SetVolume(handle, volume) / Stop(handle) / IsPlaying(handle)
//   PlayMusic(name)        the looping track; the same name again keeps it playing; "" stops it
//   music()                the track asked for (kept while music is off, and played when it comes back)
//   SetSoundOn / soundOn, SetMusicOn / musicOn   the player's settings; off fades out what plays at once
//   SetMuted / muted       both, for a while (the window in the background), without touching the settings
//   SetDevice(device)      where blocks go; nullptr: the null device (nothing is mixed or made)
//   device()
//   sampleRate()           kSampleRate
//   mixer()                the mixer, for tests and the duck settings
//   SetRecording / recording / recorded / ClearRecorded   sounds asked for, as for haptics (on headless;
//                                       the last kMaxRecorded are kept)
//   samplesRendered()      samples handed to the device so far
class Audio : public Service {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr size_t kMaxRecorded = 2048;
  static constexpr const char* kBankFile = "audio/sounds.json";

  int priority() const override { return 1100; }  // end of frame, after everything that asks for sounds
  void OnEndOfFrame() override;

  static SoundHandle Play(const std::string& name, float volume = 1.f, float pitch = 1.f);
  static void SetPitch(SoundHandle handle, float pitch);
  static void SetVolume(SoundHandle handle, float volume);
  static void Stop(SoundHandle handle);
  static bool IsPlaying(SoundHandle handle);
  static void PlayMusic(const std::string& name);
  static const std::string& music();
  static void SetSoundOn(bool on);
  static bool soundOn();
  static void SetMusicOn(bool on);
  static bool musicOn();
  static void SetMuted(bool muted);
  static bool muted();
  static void SetDevice(std::unique_ptr<AudioDevice> device);
  static AudioDevice* device();
  static Mixer& mixer();
  static bool HasSound(const std::string& name);
  static void SetRecording(bool on);
  static bool recording();
  static const std::vector<PlayedSound>& recorded();
  static void ClearRecorded();
  static uint64_t samplesRendered();

  Audio();
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

 private:
  std::unique_ptr<AudioDevice> device_;
  Mixer mixer_{kSampleRate};
  std::optional<SoundBank> bank_;
  bool bankFailed_ = false;
  std::vector<std::string> warned_;
  struct Live {
    SoundHandle handle;
    float baseRate, baseVolume;  // the sound's own random rate and its content volume
  };
  std::vector<Live> live_;
  std::string music_;
  SoundHandle musicVoice_ = 0;
  bool soundOn_ = true, musicOn_ = true;
  bool recording_ = false;
  std::vector<PlayedSound> recorded_;
  uint64_t rendered_ = 0;
  double owed_ = 0.0;  // samples of elapsed time not yet rendered (fractions carried to the next frame)
  uint64_t rng_;
  std::vector<float> block_;

  SoundBank* bank();
  int FindSound(const std::string& name);
  float NextUnit();
  SoundHandle Start(int index, float volume, float pitch);
  void KeepMusicPlaying();
};

}  // namespace engine
