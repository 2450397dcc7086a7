// Mixes playing voices into blocks: an effects bus and a music bus, the music ducked while effects sound,
// each bus faded in or out when it is switched, never a jump that clicks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class AudioBus { Effects, Music };

// Samples at the mixer's rate; a looping clip plays until stopped.
struct AudioClip {
  std::vector<float> samples;
  bool loop = false;
};

struct DuckSettings {
  float level = 0.35f;         // music gain under loud effects
  float threshold = 0.08f;     // effects level at which the music is fully ducked
  float attackSeconds = 0.03f;
  float releaseSeconds = 0.45f;
};

// API
//   Start(clip, bus, gain, rate)   a new voice (rate 1 plays at pitch; 2 an octave up); its id, > 0
//   Stop(id, fadeSeconds)          fades a voice out, then it ends; an unknown id is ignored
//   SetRate(id, rate) / SetGain(id, gain)   a gain change glides over about 5 ms
//   Playing(id)                    false once a voice has ended
//   VoicesOn(bus) / OldestVoice(tag)   counts and picks voices, for voice limits (tag: the caller's sound index)
//   SetBusOn(bus, on)              fades the bus over kBusFadeSeconds; a bus off makes no sound
//   SetMuted(muted)                both buses, e.g. while the window is in the background
//   Render(out, count)             the next `count` samples, each in -1..1
//   duck                           the music's ducking; musicGain()  its gain as of the last sample
//   peak() / clippedSamples()      since the mixer was made: loudest sample before the limit, and how many
//                                  went past 1
class Mixer {
 public:
  static constexpr float kBusFadeSeconds = 0.03f;
  static constexpr float kStopFadeSeconds = 0.02f;

  explicit Mixer(int sampleRate);

  uint32_t Start(std::shared_ptr<const AudioClip> clip, AudioBus bus, float gain, float rate, int tag = -1);
  void Stop(uint32_t id, float fadeSeconds = kStopFadeSeconds);
  void StopBus(AudioBus bus, float fadeSeconds = kStopFadeSeconds);
  void SetRate(uint32_t id, float rate);
  void SetGain(uint32_t id, float gain);
  bool Playing(uint32_t id) const;
  int VoicesWithTag(int tag) const;
  uint32_t OldestVoiceWithTag(int tag) const;
  size_t voiceCount() const { return voices_.size(); }

  void SetBusOn(AudioBus bus, bool on);
  bool busOn(AudioBus bus) const { return bus == AudioBus::Music ? musicOn_ : effectsOn_; }
  void SetMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

  void Render(float* out, size_t count);

  DuckSettings duck;
  float musicGain() const { return duckGain_ * musicFade_.value; }
  float peak() const { return peak_; }
  uint64_t clippedSamples() const { return clipped_; }
  int sampleRate() const { return rate_; }

 private:
  struct Fade {
    float value = 1.f, target = 1.f, step = 0.f;
    void To(float t, float seconds, int rate);
    float Next();
  };
  struct Voice {
    uint32_t id;
    std::shared_ptr<const AudioClip> clip;
    AudioBus bus;
    float gain, rate;
    int tag;
    float gainNow = -1.f;  // follows `gain` over a few milliseconds, so a change never clicks
    double pos = 0.0;
    Fade fade;
    bool stopping = false;
  };

  int rate_;
  uint32_t nextId_ = 1;
  std::vector<Voice> voices_;
  std::vector<float> effects_, music_;
  bool effectsOn_ = true, musicOn_ = true, muted_ = false;
  Fade effectsFade_, musicFade_, muteFade_;
  float follower_ = 0.f, duckGain_ = 1.f;
  float peak_ = 0.f;
  uint64_t clipped_ = 0;

  Voice* Find(uint32_t id);
  const Voice* Find(uint32_t id) const;
  bool MixVoice(Voice& v, float* bus, size_t count);  // false when it ended
};

}  // namespace engine
