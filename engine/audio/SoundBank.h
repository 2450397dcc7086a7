// The game's sounds by name, as content lists them (audio/sounds.json): how each is made (a synth recipe or a
// WAV file), its bus, volume, pitch range and voice limit. Samples are made on first use and kept.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/Mixer.h"
#include "engine/audio/SynthRecipe.h"

namespace engine {

struct SoundDef {
  std::string name;
  AudioBus bus = AudioBus::Effects;
  float volume = 1.f;
  float pitchMin = 1.f, pitchMax = 1.f;  // each play picks a rate in this range
  int maxVoices = 4;                     // a new play past this stops the oldest
  std::string file;                      // a WAV under content/audio/, or empty for the recipe
  SynthRecipe recipe;
  bool loop = false;
};

// API
//   static Parse(json, where)     a bank from the file's contents; throws std::runtime_error naming the field
//   static Load(relativePath)     content/<relativePath>; throws the same on a missing or broken file
//   Find(name)                    the sound's index, -1 when there is none
//   def(index)
//   Clip(index, sampleRate)       its samples at that rate, made the first time (a WAV at another rate is
//                                 resampled); null when a file cannot be read (logged once)
//   names()                       every sound, in file order
class SoundBank {
 public:
  static SoundBank Parse(const nlohmann::json& j, const std::string& where);
  static SoundBank Load(const std::string& relativePath);

  int Find(const std::string& name) const;
  const SoundDef& def(int index) const { return defs_[static_cast<size_t>(index)]; }
  std::shared_ptr<const AudioClip> Clip(int index, int sampleRate);
  std::vector<std::string> names() const;
  size_t size() const { return defs_.size(); }

 private:
  std::vector<SoundDef> defs_;
  std::unordered_map<std::string, int> byName_;
  std::vector<std::shared_ptr<const AudioClip>> clips_;
  std::vector<int> clipRates_;
};

}  // namespace engine
