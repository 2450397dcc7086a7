// Level 1 played by the autopilot with its sound written to a WAV file, as `--audio-out` writes it, once with
// everything on, once with music off, once with sound off and once with both off. The game is the same in all
// four (sounds draw on their own random numbers), so the files can be compared sample by sample: each coin,
// hit and the win sound in the block of the frame they happened in, the music ducks under the effects and
// plays in full between them, and nothing at all is written with both off.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/WavFileDevice.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/Stickman.h"
#include "game/flow/GameManager.h"
#include "game/rewards/ZelvoCoin.h"
#include "game/studio/PrefKeys.h"
#include "tests/scenario/AutoplayRun.h"
#include "tests/support/AudioProbe.h"

namespace {

using engine::Audio;
namespace ap = audioprobe;

constexpr long kBlock = 800;  // samples a frame at the fixed step
constexpr int kRate = Audio::kSampleRate;

// What the test saw happen, by frame, without asking the audio service.
struct Played {
  std::vector<float> wav;
  std::vector<int> coins, hits;
  int win = -1;
  int frames = 0;
};

Played PlayLevelOne(bool sound, bool music, const std::string& wavPath) {
  Played p;
  {
    AutoplayRun run(1);
    engine::Prefs::SetInt(PrefKeys::SoundOn, sound ? 1 : 0);
    engine::Prefs::SetInt(PrefKeys::MusicOn, music ? 1 : 0);
    Audio::SetDevice(engine::WavFileDevice::Create(wavPath, kRate));
    size_t picked = 0;
    std::map<const Stickman*, float> health;
    auto look = [&] {
      const int frame = run.frames - 1;  // the frame just stepped
      if (frame < 0) return false;
      size_t now = 0;
      for (ZelvoCoin* c : engine::GameObject::FindObjectsOfType<ZelvoCoin>(true)) now += c->alreadyPicked ? 1 : 0;
      if (now > picked) p.coins.push_back(frame);
      picked = now;
      std::map<const Stickman*, float> seen;
      if (auto& live = CombatLinks::get().liveEnemies)
        for (Stickman* e : live()) {
          auto before = health.find(e);
          if (before != health.end() && e->health < before->second && e->health > 0.f && !e->isDead) {
            if (p.hits.empty() || p.hits.back() != frame) p.hits.push_back(frame);
          }
          seen[e] = e->health;
        }
      health = std::move(seen);
      GameManager* gm = GameManager::get();
      if (p.win < 0 && gm && gm->currentState == GameState::Results) p.win = frame;
      return false;
    };
    run.PlayUntil(look, 60 * 60 * 3);
    EXPECT_TRUE(run.pilot->finished());
    EXPECT_EQ(run.pilot->levels().size(), 1u);
    if (!run.pilot->levels().empty()) EXPECT_EQ(run.pilot->levels()[0].result, "win");
    p.frames = run.frames;
  }
  engine::WavData wav;
  std::string error;
  EXPECT_TRUE(engine::ReadWav(wavPath, wav, error)) << error;
  EXPECT_EQ(wav.sampleRate, kRate);
  p.wav = std::move(wav.samples);
  return p;
}

// Level in the band of `hz` in frame `frame`'s own block against the block before: how much the frame added.
float Onset(const std::vector<float>& s, int frame, float hz) {
  const long at = frame * kBlock;
  return ap::BandLevel(s, kRate, hz, at, at + kBlock) / std::max(1e-4f, ap::BandLevel(s, kRate, hz, at - kBlock, at));
}

// The low end (below about 400 Hz) of a stretch: where the thud of a hit lives and a throw's whoosh does not.
std::vector<float> LowBand(const std::vector<float>& s) {
  std::vector<float> out(s.size());
  const float k = 1.f - std::exp(-2.f * 3.14159f * 400.f / kRate);
  float y1 = 0.f, y2 = 0.f;
  for (size_t i = 0; i < s.size(); ++i) {
    y1 += (s[i] - y1) * k;
    y2 += (y1 - y2) * k;
    out[i] = y2;
  }
  return out;
}

class AudioOut : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    all_ = new Played(PlayLevelOne(true, true, *dir_ / "all.wav"));
    effects_ = new Played(PlayLevelOne(true, false, *dir_ / "effects.wav"));
  }
  static void TearDownTestSuite() {
    delete all_;
    delete effects_;
    delete dir_;
  }
  static TempDir* dir_;
  static Played* all_;
  static Played* effects_;
};
TempDir* AudioOut::dir_ = nullptr;
Played* AudioOut::all_ = nullptr;
Played* AudioOut::effects_ = nullptr;

TEST_F(AudioOut, EveryRunPlaysTheSameGameAndWritesEachFrame) {
  for (const Played* p : {all_, effects_}) {
    EXPECT_EQ(p->wav.size(), static_cast<size_t>(p->frames) * kBlock);
    EXPECT_LT(ap::Peak(p->wav), 1.f) << "nothing clips";
  }
  EXPECT_EQ(all_->frames, effects_->frames);
  EXPECT_EQ(all_->coins, effects_->coins);
  EXPECT_EQ(all_->hits, effects_->hits);
  EXPECT_EQ(all_->win, effects_->win);
  ASSERT_FALSE(effects_->coins.empty());
  ASSERT_GE(effects_->hits.size(), 5u);
  ASSERT_GT(effects_->win, 0);
}

TEST_F(AudioOut, CoinHitAndWinSoundInTheBlockOfTheirFrame) {
  const auto& fx = effects_->wav;
  // The coin's first note (B5) comes in with the frame of the pick-up; a burst's later coins rise above it.
  int prev = -1000;
  for (int f : effects_->coins) {
    if (f - prev > 30) EXPECT_GT(Onset(fx, f, 987.8f), 4.f) << "coin at frame " << f;
    prev = f;
  }
  const auto low = LowBand(fx);
  for (int f : effects_->hits) {
    const long at = f * kBlock;
    EXPECT_GT(ap::Rms(low, at, at + kBlock), 2.f * ap::Rms(low, at - kBlock, at) + 1e-4f) << "hit at frame " << f;
  }
  // The fanfare opens on C5 and its second note, E5, follows a step (0.11 s) later.
  EXPECT_GT(Onset(fx, effects_->win, 523.25f), 4.f);
  const long e5 = effects_->win * kBlock + static_cast<long>(0.11 * kRate);
  EXPECT_GT(ap::BandLevel(fx, kRate, 329.63f * 2, e5, e5 + 4000), 0.02f);
}

TEST_F(AudioOut, MusicDucksUnderEffectsAndPlaysInFullBetweenThem) {
  // The music as heard in the full mix: the mix less the effects alone.
  const auto& a = all_->wav;
  const auto& fx = effects_->wav;
  ASSERT_EQ(a.size(), fx.size());
  std::vector<float> music(a.size());
  for (size_t i = 0; i < a.size(); ++i) music[i] = a[i] - fx[i];
  const Played quiet = PlayLevelOne(false, true, *dir_ / "music.wav");  // the music undisturbed
  ASSERT_EQ(quiet.wav.size(), a.size());
  const long w = kRate / 10;
  double duckedSum = 0, fullSum = 0;
  int ducked = 0, full = 0;
  for (long at = kRate; at + w <= static_cast<long>(a.size()); at += w) {
    const float undisturbed = ap::Rms(quiet.wav, at, at + w);
    if (undisturbed < 0.01f) continue;
    const float ratio = ap::Rms(music, at, at + w) / undisturbed;
    if (ap::Rms(fx, at, at + w) > 0.05f) duckedSum += ratio, ++ducked;
    else if (ap::Peak(fx, at - kRate, at + w) < 1e-3f) fullSum += ratio, ++full;  // a second of no effects
  }
  ASSERT_GT(ducked, 5);
  ASSERT_GT(full, 5);
  EXPECT_LT(duckedSum / ducked, 0.6);
  EXPECT_GT(fullSum / full, 0.97);
}

TEST_F(AudioOut, SoundAndMusicOffWriteSilence) {
  const Played silent = PlayLevelOne(false, false, *dir_ / "silent.wav");
  EXPECT_EQ(silent.frames, all_->frames);
  ASSERT_EQ(silent.wav.size(), all_->wav.size());
  EXPECT_EQ(ap::Peak(silent.wav), 0.f);
}

}  // namespace

namespace {

// Each kind of level has its own track, chosen from the level the game scene loaded.
TEST(LevelMusic, EachLevelKindPlaysItsTrack) {
  const struct {
    int level;
    const char* track;
  } cases[] = {{1, "MusicNormal"}, {5, "MusicBonus"}, {10, "MusicBoss"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    AutoplayRun run(1, 1, {}, c.level);
    run.PlayUntil([] { return GameManager::get() && GameManager::get()->currentState == GameState::Playing; }, 60 * 60);
    ASSERT_EQ(GameManager::ShownLevel(), c.level);
    EXPECT_EQ(Audio::music(), c.track);
  }
}

}  // namespace
