/*
 * Sums the playing voices into an effects and a music bus, ducks the music by the level of the
 * effects, then applies the mute fade and limits the result. Start adds a voice, but Stop just
 * begins a fade: the voice is removed in Render, when the fade or the clip has run out, and counts
 * as playing until then. Switching and muting go through per-sample ramps that advance in Render
 * too.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mixer::Fade::To(float t, float seconds, int rate) {
  target = t;
  // The step is measured from the current value, so a fade reversed halfway still takes the full
  // time. At 48000, 0.02 s is 960 steps; zero seconds becomes a single step.
  const float samples = std::max(1.f, seconds * static_cast<float>(rate));
  step = std::abs(target - value) / samples;
}

float Mixer::Fade::Next() {
  if (value < target) value = std::min(target, value + step);
  else if (value > target) value = std::max(target, value - step);
  return value;
}

Mixer::Mixer(int sampleRate) : rate_(sampleRate) {}

uint32_t Mixer::Start(std::shared_ptr<const AudioClip> clip, AudioBus bus, float gain, float rate, int tag) {
  if (!clip || clip->samples.empty()) return 0;
  // The floor on the rate keeps the position moving forward.
  Voice v{nextId_++, std::move(clip), bus, gain, std::max(rate, 0.01f), tag};
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

Mixer::Voice* Mixer::Find(uint32_t id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::Find(uint32_t id) const {
  for (const auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void Mixer::Stop(uint32_t id, float fadeSeconds) {
  if (Voice* v = Find(id)) {
    v->stopping = true;
    v->fade.To(0.f, fadeSeconds, rate_);
  }
}

void Mixer::StopBus(AudioBus bus, float fadeSeconds) {
  for (auto& v : voices_)
    if (v.bus == bus) Stop(v.id, fadeSeconds);
}

void Mixer::SetRate(uint32_t id, float rate) {
  if (Voice* v = Find(id)) v->rate = std::max(rate, 0.01f);
}

void Mixer::SetGain(uint32_t id, float gain) {
  if (Voice* v = Find(id)) v->gain = gain;
}

bool Mixer::Playing(uint32_t id) const { return Find(id) != nullptr; }

int Mixer::VoicesWithTag(int tag) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [tag](const Voice& v) { return v.tag == tag && !v.stopping; }));
}

uint32_t Mixer::OldestVoiceWithTag(int tag) const {
  // Voices are appended and erased in order, so the first match is the oldest.
  for (const auto& v : voices_)
    if (v.tag == tag && !v.stopping) return v.id;
  return 0;
}

void Mixer::SetBusOn(AudioBus bus, bool on) {
  bool& flag = bus == AudioBus::Music ? musicOn_ : effectsOn_;
  if (flag == on) return;
  flag = on;
  (bus == AudioBus::Music ? musicFade_ : effectsFade_).To(on ? 1.f : 0.f, kBusFadeSeconds, rate_);
}

bool Mixer::MixVoice(Voice& v, float* bus, size_t count) {
  const auto& s = v.clip->samples;
  const size_t n = s.size();
  // A negative gainNow marks a voice not yet mixed: it begins at its own gain instead of gliding
  // up to it.
  if (v.gainNow < 0.f) v.gainNow = v.gain;
  const float glide = 1.f - std::exp(-1.f / (0.005f * static_cast<float>(rate_)));
  for (size_t i = 0; i < count; ++i) {
    if (v.pos >= static_cast<double>(n)) {
      if (!v.clip->loop) return false;
      // Keeps the fraction, so a loop has no timing jump: position 100.5 in a clip of 100 samples
      // goes on at 0.5.
      v.pos = std::fmod(v.pos, static_cast<double>(n));
    }
    const size_t a = static_cast<size_t>(v.pos);
    // The last sample blends into the first one in a loop, and into itself otherwise.
    const size_t b = a + 1 < n ? a + 1 : (v.clip->loop ? 0 : a);
    const float frac = static_cast<float>(v.pos - static_cast<double>(a));
    const float x = s[a] + (s[b] - s[a]) * frac;
    const float g = v.fade.Next();
    v.gainNow += (v.gain - v.gainNow) * glide;
    bus[i] += x * v.gainNow * g;
    v.pos += v.rate;
    if (v.stopping && g <= 0.f) return false;
  }
  return true;
}

void Mixer::Render(float* out, size_t count) {
  effects_.assign(count, 0.f);
  music_.assign(count, 0.f);
  for (auto& v : voices_) {
    float* bus = v.bus == AudioBus::Music ? music_.data() : effects_.data();
    // A null clip marks the voice as ended; erasing it here would disturb the loop.
    if (!MixVoice(v, bus, count)) v.clip = nullptr;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.clip == nullptr; });

  // Retargets on a change alone. Calling To for every block would shrink the step each time and
  // drag the fade out.
  if (muteFade_.target != (muted_ ? 0.f : 1.f)) muteFade_.To(muted_ ? 0.f : 1.f, kBusFadeSeconds, rate_);
  const float followerFall = std::exp(-1.f / (0.1f * static_cast<float>(rate_)));
  const float duckAttack = 1.f - std::exp(-1.f / (duck.attackSeconds * static_cast<float>(rate_)));
  const float duckRelease = 1.f - std::exp(-1.f / (duck.releaseSeconds * static_cast<float>(rate_)));
  for (size_t i = 0; i < count; ++i) {
    const float fx = effects_[i] * effectsFade_.Next();
    // The music follows how loud the effects are: ducked fast, brought back slowly.
    const float level = std::abs(fx);
    // Jumps up with a loud sample and falls off over about 0.1 s, so the gaps between wave peaks
    // do not release the duck.
    follower_ = level > follower_ ? level : follower_ * followerFall;
    const float amount = std::min(1.f, follower_ / std::max(duck.threshold, 1e-4f));
    // With the default settings a follower at 0.04 is half the threshold, so the music heads for 1
    // - 0.65 * 0.5 = 0.675.
    const float target = 1.f - (1.f - duck.level) * amount;
    duckGain_ += (target - duckGain_) * (target < duckGain_ ? duckAttack : duckRelease);
    const float mixed = (fx + music_[i] * musicFade_.Next() * duckGain_) * muteFade_.Next();
    const float a = std::abs(mixed);
    peak_ = std::max(peak_, a);
    if (a > 1.f) ++clipped_;
    out[i] = std::clamp(mixed, -1.f, 1.f);
  }
}

}  // namespace engine
