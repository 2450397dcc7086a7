// A sound described as data: layers of oscillators or noise, each with an envelope, a pitch bend, a filter
// and either one note or a pattern of notes on a step grid. Read from content (audio/sounds.json).
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/Biquad.h"

namespace engine {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain 0..1 of the peak. The release runs after the gate closes.
struct Envelope {
  float attack = 0.002f, decay = 0.f, sustain = 1.f, release = 0.03f;
  float At(float t, float gate) const;  // level at t seconds after the note starts
};

// One note of a layer: start and gate in seconds from the start of the sound, pitch in Hz.
struct SynthNote {
  float at = 0.f, gate = 0.1f, hz = 440.f;
};

struct SynthLayer {
  Wave wave = Wave::Sine;
  float gain = 1.f;
  float duty = 0.5f;            // square waves: the high part of the cycle
  float bend = 0.f;             // semitones the pitch glides over each note's gate
  float vibratoHz = 0.f, vibratoSemitones = 0.f;
  Envelope envelope;
  FilterType filter = FilterType::None;
  float cutoff = 2000.f, cutoffTo = 0.f;  // Hz; cutoffTo 0: fixed, else glides over each note
  float q = 0.707f;
  std::vector<SynthNote> notes;
};

struct SynthRecipe {
  std::vector<SynthLayer> layers;
  float length = 0.f;  // seconds; 0: until the last release ends. A loop is exactly this long.
  bool loop = false;   // tails past the end wrap to the start, so the loop point is seamless
  bool normalize = true;  // peak scaled to kNormalPeak, so volumes mean the same for every sound
  static constexpr float kNormalPeak = 0.9f;
};

// API
//   ParseSynthRecipe(json, where)   throws std::runtime_error naming `where` and the field on a bad value
//   NoteHz("C#4")                   equal temperament, A4 = 440 Hz; <= 0 when it is no note name
//
// A layer plays one note ("freq", "at", "length" seconds) or a pattern ("notes": "C4 . E4 - G4 x", one token a
// step of "step" seconds, or of 60 / bpm / stepsPerBeat when the recipe gives "bpm"): a note name, "x" for the
// layer's own "freq", "." a rest, "-" holds the note before for one more step. "gate" is the part of its steps
// a pattern note sounds (default 0.85).
SynthRecipe ParseSynthRecipe(const nlohmann::json& j, const std::string& where);
float NoteHz(const std::string& name);

}  // namespace engine
