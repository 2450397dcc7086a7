/*
 * Turns a recipe into one mono buffer: the notes of each layer are synthesised sample by sample
 * and added in place, then the buffer is scaled to a common peak if the recipe asks for it. One
 * noise generator is shared by all notes in recipe order, so moving or adding a noise note changes
 * the noise of those rendered after it.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr int kFilterUpdate = 32;  // samples between coefficient updates of a gliding cutoff

struct Noise {
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

float Oscillate(Wave wave, float phase, float duty, Noise& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Square: return phase < duty ? 1.f : -1.f;
    case Wave::Saw: return 2.f * phase - 1.f;
    case Wave::Triangle: return phase < 0.5f ? 4.f * phase - 1.f : 3.f - 4.f * phase;
    case Wave::Noise: return noise.Next();
  }
  return 0.f;
}

float NoteSeconds(const SynthLayer& l, const SynthNote& n) { return n.gate + l.envelope.release; }

void RenderNote(std::vector<float>& out, bool wrap, const SynthLayer& l, const SynthNote& n, int rate, Noise& noise) {
  const float total = NoteSeconds(l, n);
  const size_t count = static_cast<size_t>(std::ceil(total * static_cast<float>(rate)));
  const size_t start = static_cast<size_t>(std::lround(n.at * static_cast<float>(rate)));
  Biquad filter(l.filter, rate);
  const bool glide = l.cutoffTo > 0.f && l.cutoffTo != l.cutoff;
  filter.Set(l.cutoff, l.q);
  // Dividing by 12 turns semitones into octaves, so despite its name semis can go straight into
  // exp2: a bend of 12 ends the gate at 2^1, twice the pitch.
  const float bendPerGate = l.bend / 12.f;
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float env = l.envelope.At(t, n.gate);
    const float along = std::min(t / std::max(n.gate, 1e-4f), 1.f);
    float semis = bendPerGate * along;
    if (l.vibratoSemitones != 0.f) semis += l.vibratoSemitones / 12.f * std::sin(kTwoPi * l.vibratoHz * t);
    const double hz = static_cast<double>(n.hz) * std::exp2(static_cast<double>(semis));
    // Phase is accumulated rather than computed from t * hz, so a changing pitch bends the wave
    // without jumps. The wrap keeps it within one cycle for Oscillate.
    phase += hz / rate;
    phase -= std::floor(phase);
    // The glide is geometric: going from 2000 to 500 Hz, the halfway point is 1000, an equal
    // musical interval on each side.
    if (glide && i % kFilterUpdate == 0)
      filter.Set(l.cutoff * std::pow(l.cutoffTo / l.cutoff, std::min(t / total, 1.f)), l.q);
    const float s = filter.Process(Oscillate(l.wave, static_cast<float>(phase), l.duty, noise)) * env * l.gain;
    size_t at = start + i;
    // A loop's tail folds back to the start. The buffer holds at least one sample, so the modulo
    // never divides by zero.
    if (wrap) at %= out.size();
    else if (at >= out.size()) break;
    out[at] += s;
  }
}

}  // namespace

std::vector<float> RenderSynth(const SynthRecipe& recipe, int sampleRate, uint32_t seed) {
  float seconds = recipe.length;
  if (seconds <= 0.f)
    for (const auto& l : recipe.layers)
      for (const auto& n : l.notes) seconds = std::max(seconds, n.at + NoteSeconds(l, n));
  const auto count = static_cast<size_t>(std::ceil(seconds * static_cast<float>(sampleRate)));
  std::vector<float> out(std::max<size_t>(1, count), 0.f);
  // A xorshift state of zero would stay zero and give a constant -1, so seed 0 is replaced.
  Noise noise{seed ? seed : 0x9e3779b9u};
  for (const auto& l : recipe.layers)
    for (const auto& n : l.notes) RenderNote(out, recipe.loop, l, n, sampleRate, noise);
  if (recipe.normalize) {
    float peak = 0.f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    if (peak > 0.f)
      for (float& s : out) s *= SynthRecipe::kNormalPeak / peak;
  }
  return out;
}

}  // namespace engine
