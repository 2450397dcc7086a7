/*
 * Turns requests for sounds by name into mixer voices, and elapsed frame time into blocks of
 * samples for the output device. Play looks the name up in the bank and starts a voice at once,
 * while PlayMusic just notes the wanted track and leaves it to OnEndOfFrame to start it.
 * OnEndOfFrame then mixes as many samples as the frame lasted and submits them. With no device no
 * voice is started and nothing is mixed, but sounds asked for can still be recorded.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/CurrentService.h"

namespace engine {

namespace {
// A frame longer than this (a stall, a debugger) renders no more: the rest is skipped, not played late.
constexpr double kMaxBlockSeconds = 0.25;
}  // namespace

Audio::Audio() {
  Runtime* rt = Runtime::Current();
  recording_ = rt && rt->options().headless;
  // Its own generator: sounds must not move the game's random sequence (a muted run plays the same game).
  rng_ = (rt ? rt->options().seed : 0) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
}

Audio::~Audio() = default;

// Loads the bank on first use. A failure is remembered, so a broken sound list is logged once and
// not read again on every request.
SoundBank* Audio::bank() {
  if (bank_) return &*bank_;
  if (bankFailed_) return nullptr;
  try {
    bank_ = SoundBank::Load(kBankFile);
  } catch (const std::exception& e) {
    bankFailed_ = true;
    Debug::LogError(std::string("No sounds: ") + e.what());
    return nullptr;
  }
  return &*bank_;
}

int Audio::FindSound(const std::string& name) {
  SoundBank* b = bank();
  if (!b) return -1;
  const int index = b->Find(name);
  if (index < 0 && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.push_back(name);
    Debug::LogWarning("No sound named \"" + name + "\"");
  }
  return index;
}

// Keeps the top 24 bits, as many as a float holds exactly, so the result is in 0..1 without
// reaching 1: at most 16777215 / 16777216.
float Audio::NextUnit() {
  // splitmix64
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

SoundHandle Audio::Start(int index, float volume, float pitch) {
  const SoundDef& d = bank_->def(index);
  // At the limit the oldest voice gives way. With maxVoices 2 and two sounding, the first begins
  // its short fade and the new one starts right away; fading voices are not counted. Callers must
  // have loaded the bank, since bank_ is used unchecked.
  if (mixer_.VoicesWithTag(index) >= d.maxVoices) mixer_.Stop(mixer_.OldestVoiceWithTag(index));
  // Only a sound with a pitch range draws a number, so music (and every fixed-pitch sound) leaves the
  // sequence of the others as it is, whether it plays or not.
  const float base = d.pitchMax > d.pitchMin ? d.pitchMin + (d.pitchMax - d.pitchMin) * NextUnit() : d.pitchMin;
  const SoundHandle h = mixer_.Start(bank_->Clip(index, kSampleRate), d.bus, d.volume * volume, base * pitch, index);
  // Keeps the base values without the caller's factors, so later changes do not pile up: with base
  // 1, a start at pitch 2 followed by SetPitch 1.5 plays at 1.5, not 3.
  if (h) live_.push_back({h, base, d.volume});
  return h;
}

SoundHandle Audio::Play(const std::string& name, float volume, float pitch) {
  Audio& a = CurrentService<Audio>();
  const int index = a.FindSound(name);
  if (index < 0) return 0;
  const SoundDef& d = a.bank_->def(index);
  if (!(d.bus == AudioBus::Music ? a.musicOn_ : a.soundOn_)) return 0;
  // Comes before the device check, so a run without output still records. A sound whose bus is
  // switched off has already returned and is not recorded.
  if (a.recording_) {
    if (a.recorded_.size() >= kMaxRecorded) a.recorded_.erase(a.recorded_.begin());
    a.recorded_.push_back({name, Time::frameCount(), a.rendered_});
  }
  if (!a.device_) return 0;
  return a.Start(index, volume, pitch);
}

void Audio::SetPitch(SoundHandle handle, float pitch) {
  Audio& a = CurrentService<Audio>();
  // Handles of ended voices have left live_, so a late call with one changes nothing.
  for (const auto& l : a.live_)
    if (l.handle == handle) a.mixer_.SetRate(handle, l.baseRate * pitch);
}

void Audio::SetVolume(SoundHandle handle, float volume) {
  Audio& a = CurrentService<Audio>();
  for (const auto& l : a.live_)
    if (l.handle == handle) a.mixer_.SetGain(handle, l.baseVolume * volume);
}

void Audio::Stop(SoundHandle handle) { CurrentService<Audio>().mixer_.Stop(handle); }
bool Audio::IsPlaying(SoundHandle handle) { return handle && CurrentService<Audio>().mixer_.Playing(handle); }

void Audio::PlayMusic(const std::string& name) {
  Audio& a = CurrentService<Audio>();
  if (name == a.music_) return;
  a.music_ = name;
  // The old track fades over 0.3 s while the new one starts at the end of the frame, so the two
  // overlap for a moment.
  if (a.musicVoice_) a.mixer_.Stop(a.musicVoice_, 0.3f);
  a.musicVoice_ = 0;
  if (!name.empty()) a.FindSound(name);  // warns now about a name that is not there
}

const std::string& Audio::music() { return CurrentService<Audio>().music_; }

void Audio::KeepMusicPlaying() {
  // Mixer ids start at 1, so a musicVoice_ of 0 counts as not playing. A track that does not loop
  // is started again here once it has ended.
  if (music_.empty() || !musicOn_ || mixer_.Playing(musicVoice_)) return;
  const int index = bank_ ? bank_->Find(music_) : FindSound(music_);
  if (index < 0) return;
  musicVoice_ = Start(index, 1.f, 1.f);
}

void Audio::SetSoundOn(bool on) {
  Audio& a = CurrentService<Audio>();
  a.soundOn_ = on;
  a.mixer_.SetBusOn(AudioBus::Effects, on);
  // What plays now stops with the fade rather than coming back when sound is switched on again.
  if (!on) a.mixer_.StopBus(AudioBus::Effects, Mixer::kBusFadeSeconds);
}

bool Audio::soundOn() { return CurrentService<Audio>().soundOn_; }

void Audio::SetMusicOn(bool on) {
  Audio& a = CurrentService<Audio>();
  a.musicOn_ = on;
  a.mixer_.SetBusOn(AudioBus::Music, on);
  if (!on) {
    a.mixer_.StopBus(AudioBus::Music, Mixer::kBusFadeSeconds);
    // Forgetting the voice makes KeepMusicPlaying start the track from its beginning when music is
    // switched on again, even if the old voice is still fading.
    a.musicVoice_ = 0;
  }
}

bool Audio::musicOn() { return CurrentService<Audio>().musicOn_; }
void Audio::SetMuted(bool muted) { CurrentService<Audio>().mixer_.SetMuted(muted); }
bool Audio::muted() { return CurrentService<Audio>().mixer_.muted(); }
void Audio::SetDevice(std::unique_ptr<AudioDevice> device) { CurrentService<Audio>().device_ = std::move(device); }
AudioDevice* Audio::device() { return CurrentService<Audio>().device_.get(); }
Mixer& Audio::mixer() { return CurrentService<Audio>().mixer_; }
bool Audio::HasSound(const std::string& name) {
  SoundBank* b = CurrentService<Audio>().bank();
  return b && b->Find(name) >= 0;
}
void Audio::SetRecording(bool on) { CurrentService<Audio>().recording_ = on; }
bool Audio::recording() { return CurrentService<Audio>().recording_; }
const std::vector<PlayedSound>& Audio::recorded() { return CurrentService<Audio>().recorded_; }
void Audio::ClearRecorded() { CurrentService<Audio>().recorded_.clear(); }
uint64_t Audio::samplesRendered() { return CurrentService<Audio>().rendered_; }

void Audio::OnEndOfFrame() {
  if (!device_) return;
  const double rate = kSampleRate;
  // A frame of 1/60 s owes 800 samples; the cap allows 12000.
  owed_ += std::min(static_cast<double>(Time::unscaledDeltaTime()), kMaxBlockSeconds) * rate;
  // The small nudge keeps rounding from holding back a sample: 799.9999995 owed renders 800. What
  // is left would then be slightly negative, hence the clamp to 0 on the next line.
  const auto count = static_cast<size_t>(std::floor(owed_ + 1e-6));
  owed_ = std::max(0.0, owed_ - static_cast<double>(count));
  if (count == 0) return;
  // Runs before Render so that a track starting now sounds from the first sample of this block.
  if (bank()) KeepMusicPlaying();
  block_.resize(count);
  mixer_.Render(block_.data(), count);
  device_->Submit(block_.data(), count);
  rendered_ += count;
  // Must follow Render, which is where the mixer drops ended voices.
  std::erase_if(live_, [this](const Live& l) { return !mixer_.Playing(l.handle); });
}

}  // namespace engine
