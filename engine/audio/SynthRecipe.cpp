/*
 * Reads a JSON recipe into layers of timed notes, and supplies the envelope levels and note
 * pitches that go with them. ParseSynthRecipe works out the default step from the tempo and hands
 * it to ParseLayer, which reads the sound settings and then adds either a single note or a
 * pattern. Bad values throw with a slash-separated path to the field, so a caller never gets a
 * half-read recipe. Unknown keys are errors too, since a misspelt one would otherwise silently
 * leave its default in place.
 */
#include "engine/audio/SynthRecipe.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace engine {

// Uses held for the level while the gate is open, then fades from held(gate), so a note released
// before its attack or decay ends falls from the level it had reached, not from sustain. With
// attack 0.01, decay 0.1 and sustain 0.5, the level at 0.06 s is 1 - 0.5 * 0.05 / 0.1 = 0.75. A
// zero attack or decay never divides, because its branch cannot be taken.
float Envelope::At(float t, float gate) const {
  auto held = [this](float s) {
    if (s < attack) return s / attack;
    if (s < attack + decay) return 1.f - (1.f - sustain) * (s - attack) / decay;
    return sustain;
  };
  if (t < 0.f) return 0.f;
  if (t < gate) return held(t);
  // A squared fall: it sounds like a natural decay and reaches silence smoothly, with no kink at the end.
  const float r = 1.f - (t - gate) / release;
  // Halfway through the release r is 0.5, so a quarter of the held level is left.
  return r <= 0.f ? 0.f : held(gate) * r * r;
}

float NoteHz(const std::string& name) {
  static const int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return -1.f;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1.f;
  // An accidental may carry past the octave: Cb4 gives semitone -1 and midi 59, the same pitch as
  // B3.
  int semitone = kOffsets[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') ++semitone, ++i;
  else if (name[i] == 'b') --semitone, ++i;
  // Exactly one digit must be left, so octaves run from 0 to 9. The length test comes first and
  // stops a name such as C# before name[i] is read.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1.f;
  const int octave = name[i] - '0';
  // A4 comes out as (4 + 1) * 12 + 9 = 69, the reference note of the next line.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

namespace {

[[noreturn]] void Bad(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

float Num(const nlohmann::json& j, const char* key, float def, const std::string& where, float lo, float hi) {
  if (!j.contains(key)) return def;
  const auto& v = j.at(key);
  if (!v.is_number()) Bad(where + "/" + key, "expected a number");
  const float f = v.get<float>();
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected as
  // well.
  if (!(f >= lo && f <= hi)) Bad(where + "/" + key, "must lie in " + std::to_string(lo) + ".." + std::to_string(hi));
  return f;
}

Wave WaveOf(const std::string& s, const std::string& where) {
  if (s == "sine") return Wave::Sine;
  if (s == "square") return Wave::Square;
  if (s == "saw") return Wave::Saw;
  if (s == "triangle") return Wave::Triangle;
  if (s == "noise") return Wave::Noise;
  Bad(where, "unknown wave \"" + s + "\" (sine, square, saw, triangle, noise)");
}

FilterType FilterOf(const std::string& s, const std::string& where) {
  if (s == "none") return FilterType::None;
  if (s == "lowpass") return FilterType::LowPass;
  if (s == "highpass") return FilterType::HighPass;
  if (s == "bandpass") return FilterType::BandPass;
  Bad(where, "unknown filter \"" + s + "\" (none, lowpass, highpass, bandpass)");
}

const std::vector<std::string> kLayerKeys = {"wave", "gain", "duty", "bend", "vibrato", "attack", "decay", "sustain",
                                             "release", "filter", "cutoff", "cutoffTo", "q", "freq", "at", "length",
                                             "notes", "step", "gate"};

SynthLayer ParseLayer(const nlohmann::json& j, const std::string& where, float defaultStep) {
  if (!j.is_object()) Bad(where, "a layer is an object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(kLayerKeys.begin(), kLayerKeys.end(), it.key()) == kLayerKeys.end())
      Bad(where + "/" + it.key(), "unknown field");
  SynthLayer l;
  if (j.contains("wave")) {
    if (!j["wave"].is_string()) Bad(where + "/wave", "expected a text");
    l.wave = WaveOf(j["wave"].get<std::string>(), where + "/wave");
  }
  l.gain = Num(j, "gain", 1.f, where, 0.f, 4.f);
  l.duty = Num(j, "duty", 0.5f, where, 0.05f, 0.95f);
  l.bend = Num(j, "bend", 0.f, where, -48.f, 48.f);
  if (j.contains("vibrato")) {
    const auto& v = j["vibrato"];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      Bad(where + "/vibrato", "expected [rate Hz, depth semitones]");
    l.vibratoHz = v[0].get<float>();
    l.vibratoSemitones = v[1].get<float>();
  }
  // Never a step from silence to full: that is a click.
  l.envelope.attack = Num(j, "attack", 0.002f, where, 0.001f, 10.f);
  l.envelope.decay = Num(j, "decay", 0.f, where, 0.f, 10.f);
  l.envelope.sustain = Num(j, "sustain", 1.f, where, 0.f, 1.f);
  l.envelope.release = Num(j, "release", 0.03f, where, 0.004f, 10.f);
  if (j.contains("filter")) {
    if (!j["filter"].is_string()) Bad(where + "/filter", "expected a text");
    l.filter = FilterOf(j["filter"].get<std::string>(), where + "/filter");
  }
  l.cutoff = Num(j, "cutoff", 2000.f, where, 10.f, 24000.f);
  l.cutoffTo = Num(j, "cutoffTo", 0.f, where, 0.f, 24000.f);
  l.q = Num(j, "q", 0.707f, where, 0.1f, 30.f);
  const float freq = Num(j, "freq", 440.f, where, 1.f, 20000.f);
  const float at = Num(j, "at", 0.f, where, 0.f, 600.f);
  if (!j.contains("notes")) {
    l.notes.push_back({at, Num(j, "length", 0.1f, where, 0.001f, 600.f), freq});
    return l;
  }
  if (!j["notes"].is_string()) Bad(where + "/notes", "expected a text of note names");
  const float step = Num(j, "step", defaultStep, where, 0.005f, 10.f);
  const float gate = Num(j, "gate", 0.85f, where, 0.05f, 1.f);
  std::istringstream tokens(j["notes"].get<std::string>());
  std::string tok;
  int index = 0;
  int held = 0;  // steps the last note spans
  auto close = [&] {
    // Held steps count in full and only the last is shortened: a note over 2 steps of 0.1 s with
    // gate 0.85 sounds for (2 - 1 + 0.85) * 0.1 = 0.185 s.
    if (held > 0) l.notes.back().gate = (static_cast<float>(held) - 1.f + gate) * step;
    held = 0;
  };
  // The index advances for rests and holds too, so it is the token's place on the grid: in "C4 - .
  // E4", E4 has index 3 and starts 3 steps after at.
  for (; tokens >> tok; ++index) {
    if (tok == "-") {
      if (held == 0) Bad(where + "/notes", "\"-\" at step " + std::to_string(index) + " holds no note");
      ++held;
      continue;
    }
    // The note before must get its final gate before a new one becomes notes.back(). This also
    // clears held, so a "-" after a rest is refused.
    close();
    if (tok == ".") continue;
    const float hz = tok == "x" ? freq : NoteHz(tok);
    if (hz <= 0.f) Bad(where + "/notes", "\"" + tok + "\" is no note name");
    l.notes.push_back({at + static_cast<float>(index) * step, gate * step, hz});
    held = 1;
  }
  close();
  return l;
}

}  // namespace

SynthRecipe ParseSynthRecipe(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) Bad(where, "a synth recipe is an object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "layers" && it.key() != "length" && it.key() != "loop" && it.key() != "bpm" &&
        it.key() != "stepsPerBeat" && it.key() != "normalize")
      Bad(where + "/" + it.key(), "unknown field");
  SynthRecipe r;
  const float bpm = Num(j, "bpm", 0.f, where, 0.f, 400.f);
  const float perBeat = Num(j, "stepsPerBeat", 4.f, where, 1.f, 16.f);
  // At 120 bpm with 4 steps a beat, a step is 60 / 120 / 4 = 0.125 s; without a tempo it is 0.1 s.
  const float step = bpm > 0.f ? 60.f / bpm / perBeat : 0.1f;
  r.length = Num(j, "length", 0.f, where, 0.f, 600.f);
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) Bad(where + "/loop", "expected true or false");
    r.loop = j["loop"].get<bool>();
  }
  if (j.contains("normalize")) {
    if (!j["normalize"].is_boolean()) Bad(where + "/normalize", "expected true or false");
    r.normalize = j["normalize"].get<bool>();
  }
  // Tails wrap around at the length, so a loop cannot leave it to be worked out from the notes.
  if (r.loop && r.length <= 0.f) Bad(where + "/length", "a loop needs its length");
  if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
    Bad(where + "/layers", "expected a list of at least one layer");
  for (size_t i = 0; i < j["layers"].size(); ++i)
    r.layers.push_back(ParseLayer(j["layers"][i], where + "/layers/" + std::to_string(i), step));
  return r;
}

}  // namespace engine
