/*
 * Puts one Get and Set over two stores: PrefOf picks out the settings kept as preferences, and
 * vibration goes to the user's database row. Set stores first, then passes the value to the
 * haptics or the text scale, and raises the event last, so a subscriber that reads back through
 * Get finds the new value. Apply makes the same pushes from what is stored.
 */
#include "game/settings/PlayerSettings.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/CanvasSystem.h"
#include "game/studio/DbManager.h"
#include "game/studio/Language.h"
#include "game/studio/PrefKeys.h"
#include "game/studio/UserSettings.h"

namespace {

struct SettingsState {
  engine::Event<> changed;
};

// Reached through the current runtime instead of a global, so the event and its subscribers belong
// to that runtime.
SettingsState& State() { return engine::Runtime::Current()->Statics<SettingsState>(); }

// Null without a database manager, so callers need a fallback.
ZelvoGames::UserSettings* User() {
  ZelvoGames::DbManager* db = ZelvoGames::DbManager::get();
  return db ? db->userSettings() : nullptr;
}

// The preference key and its default of the settings kept in the preference store.
struct PrefSwitch {
  const char* key;
  int defaultValue;
};
// False leaves out untouched and means the setting is not a preference. Get and Set treat whatever
// is refused here as vibration, so a new setting needs a case here or its own branch in both.
bool PrefOf(PlayerSetting s, PrefSwitch& out) {
  switch (s) {
    case PlayerSetting::Sound: out = {PrefKeys::SoundOn, 1}; return true;
    case PlayerSetting::Music: out = {PrefKeys::MusicOn, 1}; return true;
    case PlayerSetting::LeftHanded: out = {PrefKeys::LeftHanded, 0}; return true;
    case PlayerSetting::LargeText: out = {PrefKeys::LargeText, 0}; return true;
    case PlayerSetting::Vibration: return false;
  }
  return false;
}

struct Language {
  const char* code;
  const char* name;
};
// The LocalizedText columns, each named in its own language.
constexpr Language kLanguages[] = {
    {"en", "English"},  {"es", "Español"},  {"fr", "Français"}, {"de", "Deutsch"},
    {"it", "Italiano"}, {"pt", "Português"}, {"cat", "Català"}, {"ru", "Русский"},
    {"ja", "日本語"},    {"zhs", "简体中文"},  {"zhh", "繁體中文"},
};

}  // namespace

bool PlayerSettings::Get(PlayerSetting setting) {
  PrefSwitch p{};
  if (PrefOf(setting, p)) return engine::Prefs::GetInt(p.key, p.defaultValue) != 0;
  if (ZelvoGames::UserSettings* user = User()) return user->allowVibration();
  // Without a user row the haptics' own switch gives the answer; Set writes that switch too, with
  // or without a row.
  return engine::Haptics::enabled();
}

void PlayerSettings::Set(PlayerSetting setting, bool on) {
  PrefSwitch p{};
  if (PrefOf(setting, p)) {
    engine::Prefs::SetInt(p.key, on ? 1 : 0);
  } else if (ZelvoGames::UserSettings* user = User()) {
    user->setAllowVibration(on);
  }
  if (setting == PlayerSetting::Vibration) engine::Haptics::SetEnabled(on);
  if (setting == PlayerSetting::LargeText) engine::CanvasSystem::Get().SetTextScale(on ? kLargeTextScale : 1.f);
  // Raised even when the value is the same as before, so subscribers have to cope with repeats.
  State().changed.Invoke();
}

std::string PlayerSettings::language() { return ZelvoGames::Language::Current(); }

void PlayerSettings::SetLanguage(const std::string& code) {
  const auto& all = Languages();
  // The match is exact, case included: "EN" is refused, and then nothing is stored and no event is
  // raised.
  if (std::find(all.begin(), all.end(), code) == all.end()) {
    engine::Debug::LogWarning("Unknown language \"" + code + "\": kept \"" + language() + "\"");
    return;
  }
  ZelvoGames::Language::Set(code);  // stores it and re-applies every label
  State().changed.Invoke();
}

const std::vector<std::string>& PlayerSettings::Languages() {
  // Built from kLanguages on the first call and kept for the whole run, so the returned reference
  // stays valid and the table's order is the order shown.
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> v;
    for (const Language& l : kLanguages) v.emplace_back(l.code);
    return v;
  }();
  return codes;
}

std::string PlayerSettings::LanguageName(std::string_view code) {
  for (const Language& l : kLanguages)
    if (code == l.code) return l.name;
  return std::string(code);
}

void PlayerSettings::Apply() {
  engine::Haptics::SetEnabled(Get(PlayerSetting::Vibration));
  engine::CanvasSystem::Get().SetTextScale(Get(PlayerSetting::LargeText) ? kLargeTextScale : 1.f);
  // Nothing may have changed, but components that subscribed earlier get to read the stored values
  // again.
  State().changed.Invoke();
}

engine::Event<>& PlayerSettings::changed() { return State().changed; }

// Names must match exactly; on false, out keeps its old value.
bool PlayerSettings::ParseSetting(std::string_view name, PlayerSetting& out) {
  static const std::pair<const char*, PlayerSetting> kNames[] = {
      {"Sound", PlayerSetting::Sound},           {"Music", PlayerSetting::Music},
      {"Vibration", PlayerSetting::Vibration},   {"LeftHanded", PlayerSetting::LeftHanded},
      {"LargeText", PlayerSetting::LargeText},
  };
  for (const auto& [n, s] : kNames)
    if (name == n) {
      out = s;
      return true;
    }
  return false;
}
