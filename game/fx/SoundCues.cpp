/*
 * Looks cue names up in a JSON table and plays the sounds they name through the audio service.
 * Table reads the file on first use and keeps the result with the current Runtime; Fire, Hold and
 * MusicFor all go through it. Fire also raises the pitch of quick repeats, with the run's progress
 * stored in the cue itself. A faulty file makes Parse throw: in play Table logs that and carries
 * on with no cues, while Validate lets it out to the content checker.
 */
#include "game/fx/SoundCues.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentValidator.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

// Settings from the file together with the state of the current run of repeats, so a variant with
// its own entry rises separately.
struct Cue {
  std::string sound;
  float volume = 1.f;
  // Rising repeats: each repeat within `within` seconds of the last goes `semitones` higher, `steps` at most.
  float riseSemitones = 0.f, riseWithin = 0.f;
  int riseSteps = 0;
  // What the last plays left.
  double lastTime = -1e9;
  int step = 0;
};

struct CueTable {
  bool loaded = false;
  std::unordered_map<std::string, Cue> cues;
  std::unordered_map<std::string, std::string> music;
  std::vector<std::string> warned;
};

[[noreturn]] void Bad(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

CueTable Parse(const nlohmann::json& j) {
  const std::string file = SoundCues::kTableFile;
  if (!j.is_object() || !j.contains("cues") || !j["cues"].is_object()) Bad(file, "expected {\"cues\": {...}}");
  CueTable t;
  for (auto it = j["cues"].begin(); it != j["cues"].end(); ++it) {
    const std::string where = file + ": /cues/" + it.key();
    const auto& c = it.value();
    Cue cue;
    // A bare string is short for a sound at volume 1 with no rise.
    if (c.is_string()) {
      cue.sound = c.get<std::string>();
    } else {
      if (!c.is_object() || !c.contains("sound") || !c["sound"].is_string()) Bad(where, "a sound name, or {\"sound\": ...}");
      cue.sound = c["sound"].get<std::string>();
      cue.volume = c.value("volume", 1.f);
      if (!(cue.volume >= 0.f && cue.volume <= 2.f)) Bad(where + "/volume", "a number in 0..2");
      if (c.contains("rise")) {
        const auto& r = c["rise"];
        if (!r.is_object()) Bad(where + "/rise", "expected {\"semitones\", \"steps\", \"within\"}");
        // An empty "rise" object is valid: 1 semitone a step, 8 steps, 0.3 seconds.
        cue.riseSemitones = r.value("semitones", 1.f);
        cue.riseSteps = r.value("steps", 8);
        cue.riseWithin = r.value("within", 0.3f);
        // The limit is on the whole climb: 3 semitones × 8 steps = 24 passes, 4 × 8 = 32 does not.
        // A negative value, for a falling pitch, is held to the same size.
        if (cue.riseSteps < 1 || cue.riseWithin <= 0.f || std::abs(cue.riseSemitones * cue.riseSteps) > 24.f)
          Bad(where + "/rise", "at least one step, a window above 0 and at most two octaves in all");
      }
    }
    t.cues[it.key()] = cue;
  }
  if (j.contains("music")) {
    if (!j["music"].is_object()) Bad(file + ": /music", "expected {\"normal\": track, ...}");
    for (auto it = j["music"].begin(); it != j["music"].end(); ++it) {
      if (!it.value().is_string()) Bad(file + ": /music/" + it.key(), "expected a track name");
      t.music[it.key()] = it.value().get<std::string>();
    }
  }
  t.loaded = true;
  return t;
}

CueTable ReadTable() {
  const std::string path = engine::Resources::ContentRoot() + "/" + SoundCues::kTableFile;
  std::ifstream f(path);
  if (!f) Bad(SoundCues::kTableFile, "missing");
  // Only the JSON library's errors are caught, to put the file name in front; those from Bad
  // already carry it and pass through.
  try {
    return Parse(nlohmann::json::parse(f));
  } catch (const nlohmann::json::exception& e) {
    Bad(SoundCues::kTableFile, e.what());
  }
}

CueTable& Table() {
  CueTable& t = engine::Runtime::Current()->Statics<CueTable>();
  if (!t.loaded) {
    try {
      // The assignment happens only if ReadTable returns, so after a failure the table stays
      // empty.
      t = ReadTable();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("No sound cues: ") + e.what());
      t.loaded = true;  // once: the game plays on silent
    }
  }
  return t;
}

// Tries "cue.variant" first, then the plain cue, so a variant without an entry falls back
// silently. A missing plain cue is warned of once per name. The pointer leads into the table, and
// its state changes are kept.
Cue* Find(std::string_view cue, std::string_view variant) {
  CueTable& t = Table();
  std::string key(cue);
  if (!variant.empty()) {
    auto v = t.cues.find(key + "." + std::string(variant));
    if (v != t.cues.end()) return &v->second;
  }
  auto it = t.cues.find(key);
  if (it != t.cues.end()) return &it->second;
  if (std::find(t.warned.begin(), t.warned.end(), key) == t.warned.end()) {
    t.warned.push_back(key);
    engine::Debug::LogWarning("No sound cue \"" + key + "\"");
  }
  return nullptr;
}

// The first play is at pitch 1. With 1 semitone a step, the third quick play has step 2 and pitch
// 2^(2/12), about 1.12. The window runs from the previous play, and at riseSteps the pitch stops
// climbing until a longer gap resets it.
float RisePitch(Cue& c) {
  if (c.riseSteps <= 0) return 1.f;
  // Unscaled, so slowing the game's clock does not change which repeats count as quick.
  const double now = engine::Time::unscaledTime();
  c.step = now - c.lastTime <= c.riseWithin ? std::min(c.step + 1, c.riseSteps) : 0;
  c.lastTime = now;
  return std::exp2(c.riseSemitones * static_cast<float>(c.step) / 12.f);
}

// The constant exists for its initialiser, which registers the check at program start. Errors
// other than ContentError are rewrapped as one.
[[maybe_unused]] const bool kChecked = engine::ContentValidator::AddChecker(SoundCues::kTableFile, [](const std::string&) {
  try {
    SoundCues::Validate();
  } catch (const engine::ContentError&) {
    throw;
  } catch (const std::exception& e) {
    throw engine::ContentError(e.what());
  }
});

}  // namespace

void SoundCues::Fire(std::string_view cue, std::string_view variant) {
  if (Cue* c = Find(cue, variant)) engine::Audio::Play(c->sound, c->volume, RisePitch(*c));
}

// Plays at pitch 1 and leaves the cue's rise alone. An unknown cue gives 0, which Bend and Release
// ignore.
engine::SoundHandle SoundCues::Hold(std::string_view cue) {
  Cue* c = Find(cue, {});
  return c ? engine::Audio::Play(c->sound, c->volume, 1.f) : 0;
}

void SoundCues::Bend(engine::SoundHandle handle, float pitch, float volume) {
  if (!handle) return;
  engine::Audio::SetPitch(handle, pitch);
  engine::Audio::SetVolume(handle, volume);
}

void SoundCues::Release(engine::SoundHandle handle) {
  if (handle) engine::Audio::Stop(handle);
}

// An unknown kind gives an empty name, without a warning.
std::string SoundCues::MusicFor(std::string_view kind) {
  const CueTable& t = Table();
  auto it = t.music.find(std::string(kind));
  return it == t.music.end() ? std::string() : it->second;
}

void SoundCues::Validate() {
  // Reads the file afresh, since Table would log an error instead of throwing it.
  const CueTable t = ReadTable();
  for (const auto& [name, cue] : t.cues)
    if (!engine::Audio::HasSound(cue.sound)) Bad(std::string(kTableFile) + ": /cues/" + name, "no sound \"" + cue.sound + "\"");
  for (const auto& [kind, track] : t.music)
    if (!engine::Audio::HasSound(track)) Bad(std::string(kTableFile) + ": /music/" + kind, "no sound \"" + track + "\"");
}
