// The synthesiser: note names, recipe errors named by field, and what a rendered recipe sounds like in numbers
// (pitch in its band, bends, filters, clean starts and ends, seamless loops, the same noise for the same seed).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipe.h"
#include "tests/support/AudioProbe.h"

namespace {

using engine::ParseSynthRecipe;
using engine::RenderSynth;
using nlohmann::json;
namespace ap = audioprobe;

constexpr int kRate = 48000;

std::vector<float> Render(const char* recipe, uint32_t seed = 1) {
  return RenderSynth(ParseSynthRecipe(json::parse(recipe), "test"), kRate, seed);
}

TEST(Synth, NoteNamesInEqualTemperament) {
  struct Case {
    const char* name;
    float hz;
  } cases[] = {{"A4", 440.f}, {"C4", 261.626f}, {"A#3", 233.082f}, {"Bb3", 233.082f}, {"C0", 16.352f},
               {"G9", 12543.9f}, {"H4", -1.f}, {"C", -1.f}, {"C10", -1.f}, {"c#4", 277.183f}, {"E4x", -1.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.hz < 0) EXPECT_LT(engine::NoteHz(c.name), 0.f);
    else EXPECT_NEAR(engine::NoteHz(c.name), c.hz, c.hz * 1e-4f);
  }
}

TEST(Synth, BadRecipesNameTheField) {
  struct Case {
    const char* recipe;
    const char* message;
  } cases[] = {
      {R"({"layers": [{"wave": "organ"}]})", "test/layers/0/wave: unknown wave \"organ\""},
      {R"({"layers": [{"freqq": 3}]})", "test/layers/0/freqq: unknown field"},
      {R"({"layers": [{"notes": "- C4"}]})", "test/layers/0/notes: \"-\" at step 0 holds no note"},
      {R"({"layers": [{"notes": "C4 Q4"}]})", "test/layers/0/notes: \"Q4\" is no note name"},
      {R"({"loop": true, "layers": [{}]})", "test/length: a loop needs its length"},
      {R"({"layers": []})", "test/layers: expected a list of at least one layer"},
      {R"({"layers": [{"attack": 0}]})", "test/layers/0/attack: must lie in"},
      {R"({"layers": [{"filter": "comb"}]})", "test/layers/0/filter: unknown filter \"comb\""},
      {R"({"layers": [{"gain": "loud"}]})", "test/layers/0/gain: expected a number"},
      {R"({"tempo": 120, "layers": [{}]})", "test/tempo: unknown field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipe);
    try {
      ParseSynthRecipe(json::parse(c.recipe), "test");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(Synth, PatternStepsHoldsAndRests) {
  const auto r = ParseSynthRecipe(json::parse(R"({"layers": [{"notes": "C4 - . E4 x", "freq": 100, "step": 0.1, "gate": 0.5}]})"), "t");
  const auto& n = r.layers[0].notes;
  ASSERT_EQ(n.size(), 3u);
  EXPECT_FLOAT_EQ(n[0].at, 0.f);
  EXPECT_NEAR(n[0].gate, 0.15f, 1e-6f);  // two steps held: one whole step, then half of the second
  EXPECT_NEAR(n[1].at, 0.3f, 1e-6f);
  EXPECT_NEAR(n[1].hz, 329.63f, 0.01f);
  EXPECT_NEAR(n[2].gate, 0.05f, 1e-6f);
  EXPECT_FLOAT_EQ(n[2].hz, 100.f);  // "x": the layer's own pitch
  // With a tempo, a step is a sixteenth note.
  const auto t = ParseSynthRecipe(json::parse(R"({"bpm": 150, "layers": [{"notes": "C4 D4"}]})"), "t");
  EXPECT_NEAR(t.layers[0].notes[1].at, 0.1f, 1e-6f);
}

TEST(Synth, ASineSoundsAtItsPitchAndStartsAndEndsWithoutAClick) {
  const auto s = Render(R"({"layers": [{"wave": "sine", "freq": 1000, "length": 0.2, "attack": 0.005, "release": 0.05}]})");
  EXPECT_EQ(s.size(), static_cast<size_t>(0.25 * kRate));
  EXPECT_NEAR(ap::Peak(s), engine::SynthRecipe::kNormalPeak, 1e-4f);
  EXPECT_GT(ap::BandLevel(s, kRate, 1000, 0, 9600), 0.6f);
  EXPECT_LT(ap::BandLevel(s, kRate, 1500, 0, 9600), 0.01f);
  EXPECT_LT(std::abs(s.front()), 0.01f);
  EXPECT_LT(ap::Peak(s, static_cast<long>(s.size()) - 48), 0.01f);
  // No sample jumps further than the sine itself moves (2 pi f / rate of its amplitude).
  EXPECT_LT(ap::MaxStep(s), 0.9f * 2.f * 3.1416f * 1000.f / kRate * 1.05f);
}

TEST(Synth, BendsGlideAndFiltersShapeTheBand) {
  const auto up = Render(R"({"layers": [{"wave": "sine", "freq": 400, "bend": 12, "length": 0.4}]})");
  EXPECT_GT(ap::BandLevel(up, kRate, 400, 0, 1920), 3.f * ap::BandLevel(up, kRate, 800, 0, 1920));
  EXPECT_GT(ap::BandLevel(up, kRate, 800, 17280, 19200), 3.f * ap::BandLevel(up, kRate, 400, 17280, 19200));

  const auto low = Render(R"({"layers": [{"wave": "noise", "filter": "lowpass", "cutoff": 500, "length": 0.5}]})");
  const auto high = Render(R"({"layers": [{"wave": "noise", "filter": "highpass", "cutoff": 6000, "length": 0.5}]})");
  const long n = 24000;
  EXPECT_GT(ap::BandLevel(low, kRate, 250, 0, n), 5.f * ap::BandLevel(low, kRate, 9000, 0, n));
  EXPECT_GT(ap::BandLevel(high, kRate, 9000, 0, n), 5.f * ap::BandLevel(high, kRate, 250, 0, n));
}

TEST(Synth, ALoopRunsOnIntoItsStart) {
  // A note that starts just before the loop's end: its tail is heard at the start, with no step at the seam.
  const auto s = Render(R"({"loop": true, "length": 0.5, "layers": [
      {"wave": "triangle", "freq": 220, "length": 0.2, "gain": 0.5},
      {"wave": "sine", "freq": 330, "at": 0.45, "length": 0.1, "release": 0.05}]})");
  ASSERT_EQ(s.size(), static_cast<size_t>(0.5 * kRate));
  EXPECT_GT(ap::Rms(s, 0, 2400), 0.1f);  // the wrapped tail
  const float seam = std::abs(s.front() - s.back());
  EXPECT_LE(seam, ap::MaxStep(s) * 1.01f);
  EXPECT_LT(seam, 0.05f);
}

TEST(Synth, TheSameSeedMakesTheSameNoise) {
  const char* noise = R"({"layers": [{"wave": "noise", "length": 0.05}]})";
  EXPECT_EQ(Render(noise, 7), Render(noise, 7));
  EXPECT_NE(Render(noise, 7), Render(noise, 8));
}

}  // namespace
