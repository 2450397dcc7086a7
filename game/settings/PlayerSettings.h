// The player's settings: sound, music, vibration, language, left-handed layout and large text. Each is stored
// the moment it changes and applied at once; Apply() puts the stored ones in force when the game starts.
// Sound, music, left-handed and large text live in the preference store; vibration and the language in the
// database's UserSettings row, where the haptics and the localised texts read them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

enum class PlayerSetting { Sound, Music, Vibration, LeftHanded, LargeText };

// API (static, on the current runtime)
//   bool Get(setting) / Set(setting, on)   the switch; Set stores, applies and raises changed()
//   Toggle(setting)
//   std::string language()                 the short code ("en", "de", ...); "en" without a database
//   SetLanguage(code)                      one of Languages(); stores, re-applies every localised text
//   Languages()                            the codes of the localised-text columns, in the screen's order
//   LanguageName(code)                     the language's own name ("Deutsch"); the code when unknown
//   Apply()                                the stored settings in force (haptics, text scale, texts, mirrors)
//   changed()                              raised after every change, and by Apply
//   ParseSetting(name)                     "Sound", "Music", "Vibration", "LeftHanded", "LargeText"
class PlayerSettings {
 public:
  static constexpr float kLargeTextScale = 1.3f;

  static bool Get(PlayerSetting setting);
  static void Set(PlayerSetting setting, bool on);
  static void Toggle(PlayerSetting setting) { Set(setting, !Get(setting)); }
  static std::string language();
  static void SetLanguage(const std::string& code);
  static const std::vector<std::string>& Languages();
  static std::string LanguageName(std::string_view code);
  static void Apply();
  static engine::Event<>& changed();
  static bool ParseSetting(std::string_view name, PlayerSetting& out);
};
