/*
 * Reads the sound list, checks it strictly and hands out clips at the rate asked for. Parse turns
 * the JSON into definitions, with clips_ and clipRates_ running parallel to defs_, and Find gives
 * the index that Clip takes. Load also reads every sound file the list names, so a bad one fails
 * there and not in the middle of play. Clip does the synthesis or decoding on first use and keeps
 * the result.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

// The message begins with the place in the file, as in "audio/sounds.json/sounds/3/volume: a
// number in 0..1".
[[noreturn]] void Bad(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

const char* const kSoundKeys[] = {"name", "bus", "volume", "pitch", "maxVoices", "synth", "file"};

SoundDef ParseSound(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) Bad(where, "a sound is an object");
  // Unknown keys are errors, so a misspelt "volum" is reported instead of silently leaving the
  // default volume.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(std::begin(kSoundKeys), std::end(kSoundKeys), it.key()) == std::end(kSoundKeys))
      Bad(where + "/" + it.key(), "unknown field");
  SoundDef d;
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    Bad(where + "/name", "every sound has a name");
  d.name = j["name"].get<std::string>();
  const std::string bus = j.value("bus", std::string("effects"));
  if (bus == "music") d.bus = AudioBus::Music;
  else if (bus != "effects") Bad(where + "/bus", "\"effects\" or \"music\", not \"" + bus + "\"");
  if (j.contains("volume")) {
    if (!j["volume"].is_number() || !(j["volume"].get<float>() >= 0.f && j["volume"].get<float>() <= 1.f))
      Bad(where + "/volume", "a number in 0..1");
    d.volume = j["volume"].get<float>();
  }
  if (j.contains("pitch")) {
    const auto& p = j["pitch"];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      Bad(where + "/pitch", "expected [lowest, highest] playback rates");
    d.pitchMin = p[0].get<float>();
    d.pitchMax = p[1].get<float>();
    if (!(d.pitchMin > 0.1f && d.pitchMin <= d.pitchMax && d.pitchMax <= 4.f))
      Bad(where + "/pitch", "rates in 0.1..4, lowest first");
  }
  if (j.contains("maxVoices")) {
    // Tests the JSON type, so 2.0 is refused although its value is whole.
    if (!j["maxVoices"].is_number_integer() || j["maxVoices"].get<int>() < 1)
      Bad(where + "/maxVoices", "a whole number of at least 1");
    d.maxVoices = j["maxVoices"].get<int>();
  }
  const bool hasSynth = j.contains("synth"), hasFile = j.contains("file");
  // Equal flags mean both are given or neither is.
  if (hasSynth == hasFile) Bad(where, "a sound has either \"synth\" or \"file\"");
  if (hasFile) {
    if (!j["file"].is_string()) Bad(where + "/file", "expected a path under content/audio/");
    d.file = j["file"].get<std::string>();
    // Content names its own files: nothing outside the audio folder.
    if (!Resources::IsSafeContentPath("audio/" + d.file)) Bad(where + "/file", "must stay inside content/audio/");
    // A file entry has no loop field of its own, so the bus decides: music loops, effects play
    // once. A recipe carries its own flag.
    d.loop = d.bus == AudioBus::Music;
  } else {
    d.recipe = ParseSynthRecipe(j["synth"], where + "/synth");
    d.loop = d.recipe.loop;
  }
  return d;
}

// A hash with a fixed definition, unlike std::hash, so a name gives the same seed on every
// platform and run. Renaming a sound changes its seed.
uint32_t Fnv1a(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

std::vector<float> Resample(const std::vector<float>& in, int from, int to) {
  if (from == to || in.empty()) return in;
  // Input samples per output sample. From 24000 to 48000 it is 0.5, so 5 samples become floor(4 /
  // 0.5) + 1 = 9, the last one falling exactly on the last input.
  const double ratio = static_cast<double>(from) / to;
  std::vector<float> out(static_cast<size_t>(std::floor(static_cast<double>(in.size() - 1) / ratio)) + 1);
  for (size_t i = 0; i < out.size(); ++i) {
    const double p = static_cast<double>(i) * ratio;
    const size_t a = static_cast<size_t>(p);
    // At the last input sample there is no next one, so it blends with itself.
    const size_t b = std::min(a + 1, in.size() - 1);
    out[i] = in[a] + (in[b] - in[a]) * static_cast<float>(p - static_cast<double>(a));
  }
  return out;
}

}  // namespace

SoundBank SoundBank::Parse(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object() || !j.contains("sounds") || !j["sounds"].is_array())
    Bad(where, "expected {\"sounds\": [...]}");
  SoundBank bank;
  for (size_t i = 0; i < j["sounds"].size(); ++i) {
    SoundDef d = ParseSound(j["sounds"][i], where + "/sounds/" + std::to_string(i));
    if (bank.byName_.count(d.name)) Bad(where + "/sounds/" + std::to_string(i) + "/name", "\"" + d.name + "\" twice");
    // Taken before the push, so the size is the index the definition is about to get.
    bank.byName_[d.name] = static_cast<int>(bank.defs_.size());
    bank.defs_.push_back(std::move(d));
  }
  bank.clips_.resize(bank.defs_.size());
  // A rate of 0 means no clip has been made yet; Clip stores -1 after a failed read.
  bank.clipRates_.assign(bank.defs_.size(), 0);
  return bank;
}

SoundBank SoundBank::Load(const std::string& relativePath) {
  const std::string path = Resources::ContentRoot() + "/" + relativePath;
  std::ifstream f(path);
  if (!f) Bad(relativePath, "missing");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(f);
  } catch (const nlohmann::json::exception& e) {
    // Rethrown through Bad so that the message names the file.
    Bad(relativePath, e.what());
  }
  SoundBank bank = Parse(j, relativePath);
  for (const auto& d : bank.defs_)
    if (!d.file.empty()) {
      WavData wav;
      std::string error;
      // The samples are thrown away: this read is a check, and Clip reads the file again when the
      // sound is first needed.
      if (!ReadWav(Resources::ContentRoot() + "/audio/" + d.file, wav, error)) Bad(relativePath, error);
    }
  return bank;
}

int SoundBank::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

std::shared_ptr<const AudioClip> SoundBank::Clip(int index, int sampleRate) {
  // The index must be one that Find returned for a known name; -1 is not handled here.
  const size_t i = static_cast<size_t>(index);
  // One clip is kept per sound, so another sample rate rebuilds and replaces it. Whoever still
  // shares the old clip keeps it alive.
  if (clips_[i] && clipRates_[i] == sampleRate) return clips_[i];
  const SoundDef& d = defs_[i];
  auto clip = std::make_shared<AudioClip>();
  clip->loop = d.loop;
  if (d.file.empty()) {
    // Each sound's noise has its own seed, so that the same sound always sounds the same.
    clip->samples = RenderSynth(d.recipe, sampleRate, Fnv1a(d.name));
  } else {
    WavData wav;
    std::string error;
    if (!ReadWav(Resources::ContentRoot() + "/audio/" + d.file, wav, error)) {
      // The -1 limits the log to the first of repeated failures. The file is still tried again on
      // the next call, and a success then overwrites the mark.
      if (clipRates_[i] != -1) Debug::LogError("Sound \"" + d.name + "\": " + error);
      clipRates_[i] = -1;
      return nullptr;
    }
    clip->samples = Resample(wav.samples, wav.sampleRate, sampleRate);
  }
  clips_[i] = clip;
  clipRates_[i] = sampleRate;
  return clips_[i];
}

std::vector<std::string> SoundBank::names() const {
  std::vector<std::string> out;
  for (const auto& d : defs_) out.push_back(d.name);
  return out;
}

}  // namespace engine
