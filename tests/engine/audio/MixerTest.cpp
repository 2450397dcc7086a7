// The mixer: music ducks under effects and comes back, switched buses and stopped voices fade without a click,
// loud sums are limited and counted, rates change pitch, one-shot voices end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/audio/Mixer.h"
#include "tests/support/AudioProbe.h"

namespace {

using engine::AudioBus;
using engine::AudioClip;
using engine::Mixer;
namespace ap = audioprobe;

constexpr int kRate = 48000;

std::shared_ptr<AudioClip> Sine(float hz, float amplitude, float seconds, bool loop) {
  auto c = std::make_shared<AudioClip>();
  c->loop = loop;
  c->samples.resize(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < c->samples.size(); ++i)
    c->samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
  return c;
}

std::vector<float> Mix(Mixer& m, float seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate));
  // In frame-sized blocks, as the game renders them.
  for (size_t at = 0; at < out.size(); at += 800) m.Render(out.data() + at, std::min<size_t>(800, out.size() - at));
  return out;
}

TEST(Mixer, MusicDucksUnderEffectsAndComesBack) {
  Mixer m(kRate);
  // 200 Hz loops exactly (240 samples a cycle), so the music has no seam of its own.
  m.Start(Sine(200, 0.5f, 1.f, true), AudioBus::Music, 1.f, 1.f);
  const auto before = Mix(m, 0.5f);
  EXPECT_NEAR(ap::BandLevel(before, kRate, 200, 0, 24000), 0.5f, 0.02f);
  m.Start(Sine(1000, 0.5f, 0.4f, false), AudioBus::Effects, 1.f, 1.f);
  const auto during = Mix(m, 0.4f);
  // Ducked within the attack, while the effect plays at full level.
  EXPECT_NEAR(ap::BandLevel(during, kRate, 200, 4800, 19200), 0.5f * m.duck.level, 0.03f);
  EXPECT_NEAR(ap::BandLevel(during, kRate, 1000, 4800, 19200), 0.5f, 0.02f);
  const auto after = Mix(m, 2.f);
  EXPECT_GT(ap::BandLevel(after, kRate, 200, 72000, 96000), 0.48f);
  // The way down and back up is a glide, not a step.
  EXPECT_LT(ap::MaxStep(during), 0.2f);
  EXPECT_LT(ap::MaxStep(after), 0.05f);
}

TEST(Mixer, QuietEffectsDuckTheMusicLess) {
  Mixer m(kRate);
  m.Start(Sine(200, 0.5f, 1.f, true), AudioBus::Music, 1.f, 1.f);
  m.Start(Sine(1000, m.duck.threshold * 0.25f, 1.f, true), AudioBus::Effects, 1.f, 1.f);
  const auto out = Mix(m, 1.f);
  const float music = ap::BandLevel(out, kRate, 200, 24000, 48000);
  EXPECT_LT(music, 0.5f * 0.95f);
  EXPECT_GT(music, 0.5f * (m.duck.level + 0.1f));
}

TEST(Mixer, ASwitchedOffBusOrAStoppedVoiceFadesOutWithoutAClick) {
  struct Case {
    const char* what;
    void (*act)(Mixer&, uint32_t);
  } cases[] = {
      {"effects bus off", [](Mixer& m, uint32_t) { m.SetBusOn(AudioBus::Effects, false); }},
      {"voice stopped", [](Mixer& m, uint32_t id) { m.Stop(id); }},
      {"muted", [](Mixer& m, uint32_t) { m.SetMuted(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer m(kRate);
    const uint32_t id = m.Start(Sine(500, 0.8f, 1.f, true), AudioBus::Effects, 1.f, 1.f);
    const auto playing = Mix(m, 0.1f);
    c.act(m, id);
    const auto out = Mix(m, 0.2f);
    EXPECT_LT(ap::Peak(out, static_cast<long>(Mixer::kBusFadeSeconds * kRate) + 48), 1e-6f);
    EXPECT_LE(ap::MaxStep(out), ap::MaxStep(playing) * 1.05f);
  }
}

TEST(Mixer, LoudSumsAreLimitedAndCounted) {
  Mixer m(kRate);
  m.Start(Sine(300, 0.8f, 0.1f, false), AudioBus::Effects, 1.f, 1.f);
  m.Start(Sine(300, 0.8f, 0.1f, false), AudioBus::Effects, 1.f, 1.f);
  const auto out = Mix(m, 0.1f);
  EXPECT_LE(ap::Peak(out), 1.f);
  EXPECT_NEAR(m.peak(), 1.6f, 0.01f);
  EXPECT_GT(m.clippedSamples(), 0u);
}

TEST(Mixer, RateSetsPitchAndOneShotsEnd) {
  Mixer m(kRate);
  const uint32_t id = m.Start(Sine(400, 0.5f, 0.2f, false), AudioBus::Effects, 1.f, 2.f);
  const auto out = Mix(m, 0.05f);
  EXPECT_GT(ap::BandLevel(out, kRate, 800, 0, 2400), 0.45f);
  EXPECT_TRUE(m.Playing(id));
  Mix(m, 0.1f);  // 0.2 s of clip at twice the rate lasts 0.1 s
  EXPECT_FALSE(m.Playing(id));
  EXPECT_EQ(m.voiceCount(), 0u);
}

}  // namespace
