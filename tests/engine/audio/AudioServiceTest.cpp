// The audio service over the game's own sound list: sounds start in the block of the frame that asked for
// them, a frame at the fixed step is exactly 800 samples, the settings silence what plays at once, music
// loops and comes back, the null device makes nothing, and WAV files round-trip.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/WavFileDevice.h"
#include "engine/core/Runtime.h"
#include "tests/support/AudioProbe.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Audio;
namespace ap = audioprobe;

constexpr float kDt = 1.f / 60.f;
constexpr long kFrame = 800;  // samples in one frame at the fixed step

struct Capture : engine::AudioDevice {
  std::vector<float>* out;
  explicit Capture(std::vector<float>* o) : out(o) {}
  void Submit(const float* s, size_t n) override { out->insert(out->end(), s, s + n); }
  int sampleRate() const override { return Audio::kSampleRate; }
};

struct AudioWorld {
  std::vector<float> heard;
  engine::Runtime rt{[] {
    engine::RuntimeOptions o;
    o.contentDir = INKBRAWL_SOURCE_DIR "/content";
    return o;
  }()};
  explicit AudioWorld(bool device = true) {
    if (device) Audio::SetDevice(std::make_unique<Capture>(&heard));
  }
};

TEST(Audio, ASoundStartsInTheBlockOfItsFrame) {
  AudioWorld w;
  w.rt.Run(10, kDt);
  ASSERT_EQ(w.heard.size(), static_cast<size_t>(10 * kFrame));
  EXPECT_EQ(ap::Peak(w.heard), 0.f);
  EXPECT_NE(Audio::Play("Coin"), 0u);
  EXPECT_EQ(Audio::recorded().back().sample, static_cast<uint64_t>(10 * kFrame));
  w.rt.Run(20, kDt);
  EXPECT_EQ(ap::Peak(w.heard, 0, 10 * kFrame), 0.f);
  EXPECT_GT(ap::Rms(w.heard, 10 * kFrame, 10 * kFrame + 4800), 0.05f);
  // The coin is a B then an E: its top note is in the first 100 ms after the frame.
  EXPECT_GT(ap::BandLevel(w.heard, Audio::kSampleRate, 1318.5f, 10 * kFrame + 2400, 10 * kFrame + 7200), 0.05f);
}

TEST(Audio, SoundOffSilencesWhatPlaysAndWhatIsAsked) {
  AudioWorld w;
  Audio::PlayMusic("MusicNormal");
  Audio::Play("Win");
  w.rt.Run(30, kDt);
  EXPECT_GT(ap::Rms(w.heard, 20 * kFrame, 30 * kFrame), 0.02f);
  Audio::SetSoundOn(false);
  Audio::SetMusicOn(false);
  EXPECT_EQ(Audio::Play("Coin"), 0u);
  w.rt.Run(30, kDt);
  // Faded within two frames, then nothing.
  EXPECT_EQ(ap::Peak(w.heard, 32 * kFrame), 0.f);
  // Music comes back by itself when switched on again; the fanfare that was cut does not.
  Audio::SetMusicOn(true);
  w.rt.Run(30, kDt);
  EXPECT_GT(ap::Rms(w.heard, 70 * kFrame, 90 * kFrame), 0.01f);
  EXPECT_EQ(Audio::music(), "MusicNormal");
}

TEST(Audio, MusicLoopsWithoutASeam) {
  AudioWorld w;
  Audio::SetSoundOn(false);
  Audio::PlayMusic("MusicBoss");  // 9.6 s a loop
  w.rt.Run(60 * 11, kDt);
  const long seam = static_cast<long>(9.6 * Audio::kSampleRate);
  EXPECT_GT(ap::Rms(w.heard, seam - 4800, seam + 4800), 0.02f);
  EXPECT_LE(ap::MaxStep(w.heard, seam - 480, seam + 480), ap::MaxStep(w.heard, 0, seam) * 1.01f);
  EXPECT_LT(ap::Peak(w.heard), 1.f);
}

TEST(Audio, TheNullDeviceRecordsAndMakesNothing) {
  AudioWorld w(false);
  EXPECT_EQ(Audio::Play("Coin"), 0u);
  EXPECT_EQ(Audio::Play("NoSuchSound"), 0u);
  Audio::Play("NoSuchSound");
  w.rt.Run(5, kDt);
  EXPECT_EQ(Audio::samplesRendered(), 0u);
  ASSERT_EQ(Audio::recorded().size(), 1u);
  EXPECT_EQ(Audio::recorded()[0].name, "Coin");
  EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
}

TEST(Audio, VoiceLimitsStopTheOldest) {
  AudioWorld w;
  std::vector<engine::SoundHandle> coins;
  for (int i = 0; i < 6; ++i) coins.push_back(Audio::Play("Coin"));  // four voices at most
  w.rt.Run(3, kDt);
  EXPECT_FALSE(Audio::IsPlaying(coins[0]));
  EXPECT_FALSE(Audio::IsPlaying(coins[1]));
  EXPECT_TRUE(Audio::IsPlaying(coins[5]));
}

TEST(WavFile, WrittenBlocksReadBackWithTheirSizes) {
  TempDir dir;
  const std::string path = dir / "out.wav";
  std::vector<float> written;
  for (int i = 0; i < 3000; ++i) written.push_back(std::sin(static_cast<float>(i) * 0.05f) * 0.7f);
  written.push_back(1.5f);  // past full scale: clamped
  {
    auto dev = engine::WavFileDevice::Create(path, 48000);
    ASSERT_TRUE(dev);
    dev->Submit(written.data(), 1000);
    dev->Submit(written.data() + 1000, written.size() - 1000);
  }
  engine::WavData wav;
  std::string error;
  ASSERT_TRUE(engine::ReadWav(path, wav, error)) << error;
  EXPECT_EQ(wav.sampleRate, 48000);
  ASSERT_EQ(wav.samples.size(), written.size());
  for (size_t i = 0; i + 1 < written.size(); ++i) ASSERT_NEAR(wav.samples[i], written[i], 1.f / 32767.f);
  EXPECT_FLOAT_EQ(wav.samples.back(), 1.f);
  EXPECT_EQ(ReadFile(path).size(), 44 + 2 * written.size());
}

TEST(WavFile, BrokenFilesAreRefusedWithAReason) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"not riff", "hello there, not a wave", "not a WAV file"},
      {"no data", std::string("RIFF\x04\0\0\0WAVE", 12), "no sound data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / "bad.wav";
    std::ofstream(path, std::ios::binary) << c.bytes;
    engine::WavData wav;
    std::string error;
    EXPECT_FALSE(engine::ReadWav(path, wav, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  engine::WavData wav;
  std::string error;
  EXPECT_FALSE(engine::ReadWav(dir / "missing.wav", wav, error));
  EXPECT_FALSE(engine::WavFileDevice::Create(dir / "no/such/folder/out.wav", 48000));
}

}  // namespace
