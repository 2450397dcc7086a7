// What the player hears at each moment of the game: cue names ("CoinPickup", "EnemyHit") mapped to sounds by
// content (audio/cues.json), so the game says what happened and the data says how it sounds. A cue may have
// variants ("EnemyDeath.StickmanEnemyBomb") and may rise in pitch when it repeats quickly (a burst of coins).
#pragma once
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"

// API (static, on the current runtime; the table is read on first use)
//   Fire(cue, variant = "")   plays "<cue>.<variant>" when the table has it, else "<cue>"; a cue the table
//                             lacks is warned about once and stays silent
//   Hold(cue)                 the same for a looping sound that plays until Release (the drawing scratch)
//   Bend(handle, pitch, volume)   a held sound's pitch (1: as made) and volume (1: as made)
//   Release(handle)           fades a held sound out; 0 is ignored
//   MusicFor(kind)            the track of a level kind ("normal", "bonus", "boss"); "" when the table has none
//   static Validate()         reads the table and checks every sound it names; throws naming the cue
struct SoundCues {
  static constexpr const char* kTableFile = "audio/cues.json";

  static void Fire(std::string_view cue, std::string_view variant = {});
  static engine::SoundHandle Hold(std::string_view cue);
  static void Bend(engine::SoundHandle handle, float pitch, float volume);
  static void Release(engine::SoundHandle handle);
  static std::string MusicFor(std::string_view kind);
  static void Validate();
};
