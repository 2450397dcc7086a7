// The pen's scratch while a stroke runs: it starts with the stroke, sinks in pitch as the ink runs out, and
// stops with the stroke (a looping sound left running would scratch for ever).
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "tests/game/drawing/DrawingTestWorld.h"
#include "tests/support/AudioProbe.h"

namespace {

namespace ap = audioprobe;
using engine::Audio;
using engine::Vector2;

struct Capture : engine::AudioDevice {
  std::vector<float>* out;
  explicit Capture(std::vector<float>* o) : out(o) {}
  void Submit(const float* s, size_t n) override { out->insert(out->end(), s, s + n); }
  int sampleRate() const override { return Audio::kSampleRate; }
};

// How bright a stretch of scratch is: its level near the band's top against near its bottom, over many blocks
// (noise needs averaging).
float Brightness(const std::vector<float>& s, long begin, long end) {
  double hi = 0, lo = 0;
  for (long at = begin; at + 800 <= end; at += 800) {
    hi += ap::BandLevel(s, Audio::kSampleRate, 2600.f, at, at + 800);
    lo += ap::BandLevel(s, Audio::kSampleRate, 1500.f, at, at + 800);
  }
  return static_cast<float>(hi / std::max(lo, 1e-9));
}

TEST(StrokeSound, TheScratchSinksAsTheInkRunsOutAndStopsWithTheStroke) {
  DrawingTestWorld w;
  std::vector<float> heard;
  Audio::SetDevice(std::make_unique<Capture>(&heard));
  w.dm->inkLimit = 8.f;  // four units of line: the zigzag below runs dry
  const size_t start = heard.size();
  const auto area = w.dm->DrawAreaScreenRect();
  ASSERT_TRUE(area.has_value());
  // Back and forth across the middle of the area, one point a frame.
  std::vector<Vector2> px;
  for (int leg = 0; leg < 6; ++leg)
    for (int i = 0; i <= 20; ++i) {
      const float t = static_cast<float>(i) / 20.f;
      const float u = leg % 2 == 0 ? 0.2f + 0.6f * t : 0.8f - 0.6f * t;
      px.push_back({area->x + area->width * u, area->y + area->height * (0.3f + 0.08f * static_cast<float>(leg))});
    }
  w.input.Stroke(px);
  std::vector<float> inkLeft;  // per frame from the stroke's start
  for (int i = 0; i < 100000 && !w.input.idle(); ++i) {
    w.Step();
    inkLeft.push_back(1.f - w.dm->state().usedInk / w.dm->CurrentInkLimit());
  }
  w.Step(30);
  ASSERT_EQ(w.parts().size(), 1u);
  ASSERT_LT(inkLeft.back(), 0.05f) << "the stroke ran dry";
  // Frames while the ink was mostly there, and while it was nearly gone (and the pen still moving).
  long fullFrom = -1, fullTo = -1, lowFrom = -1, lowTo = -1;
  for (long f = 0; f < static_cast<long>(inkLeft.size()); ++f) {
    if (inkLeft[f] < 0.98f && inkLeft[f] > 0.7f) (fullFrom < 0 ? fullFrom : fullTo) = f, fullTo = f;
    if (inkLeft[f] < 0.3f && inkLeft[f] > 0.02f) (lowFrom < 0 ? lowFrom : lowTo) = f, lowTo = f;
  }
  ASSERT_GT(fullTo - fullFrom, 8);
  ASSERT_GT(lowTo - lowFrom, 8);
  auto sample = [&](long frame) { return static_cast<long>(start) + frame * 800; };
  EXPECT_GT(ap::Rms(heard, sample(fullFrom), sample(fullTo)), 0.01f) << "the pen is heard";
  const float full = Brightness(heard, sample(fullFrom), sample(fullTo));
  const float low = Brightness(heard, sample(lowFrom), sample(lowTo));
  EXPECT_GT(full, 1.5f * low) << "full " << full << ", low " << low;
  // After the stroke: the fade, then nothing.
  const long end = static_cast<long>(heard.size());
  EXPECT_EQ(ap::Peak(heard, end - 20 * 800, end), 0.f);
}

}  // namespace
