// Every sound the game ships, rendered as it will be heard and measured, since nobody here can listen: it
// sounds (not silent), stays below full scale, starts and ends without a click, and a loop has no seam. Every
// cue names a sound that exists.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Runtime.h"
#include "game/fx/SoundCues.h"
#include "tests/support/AudioProbe.h"

namespace {

namespace ap = audioprobe;
constexpr int kRate = engine::Audio::kSampleRate;

struct ContentRuntime {
  engine::Runtime rt{[] {
    engine::RuntimeOptions o;
    o.contentDir = INKBRAWL_SOURCE_DIR "/content";
    return o;
  }()};
};

TEST(Sounds, EverySoundIsAudibleCleanAndBelowFullScale) {
  ContentRuntime w;
  engine::SoundBank bank = engine::SoundBank::Load(engine::Audio::kBankFile);
  ASSERT_GT(bank.size(), 0u);
  for (size_t i = 0; i < bank.size(); ++i) {
    const engine::SoundDef& d = bank.def(static_cast<int>(i));
    SCOPED_TRACE(d.name);
    auto clip = bank.Clip(static_cast<int>(i), kRate);
    ASSERT_TRUE(clip);
    const auto& s = clip->samples;
    for (float x : s) ASSERT_TRUE(std::isfinite(x));
    EXPECT_LE(ap::Peak(s), 0.9001f);
    EXPECT_GT(ap::Rms(s, 0, static_cast<long>(s.size())), 0.02f);
    const long n = static_cast<long>(s.size());
    if (clip->loop) {
      // The seam is no larger a step than the sound makes anywhere else.
      EXPECT_LE(std::abs(s.front() - s.back()), ap::MaxStep(s) * 1.01f);
    } else {
      EXPECT_LT(std::abs(s.front()), 0.05f);  // starts from silence
      EXPECT_LT(ap::Peak(s, n - 48), 0.01f);  // and ends in it
    }
  }
}

TEST(Sounds, EveryCueNamesASound) {
  ContentRuntime w;
  EXPECT_NO_THROW(SoundCues::Validate());
  for (const char* kind : {"normal", "bonus", "boss"}) EXPECT_TRUE(engine::Audio::HasSound(SoundCues::MusicFor(kind))) << kind;
}

}  // namespace
