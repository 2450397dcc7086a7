/*
 * Maps locale names to the game's language codes and keeps the player's choice in the user
 * settings row. On a first start the environment gives a code, which goes through the same Set()
 * as a later choice: check the code, store it, refresh the labels, then fire the event. Nothing is
 * cached here, so Current() asks the database component each time.
 */
#include "game/studio/Language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/studio/AutoLocalizedText.h"
#include "game/studio/DbManager.h"

namespace ZelvoGames {

namespace {

constexpr const char* kDefault = "en";

struct LanguageStatics {
  engine::Event<const std::string&> changed;
};

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

const std::vector<std::string>& Language::Codes() {
  static const std::vector<std::string> codes{"en", "es", "fr", "de", "it", "pt", "ru", "ja", "zhs", "zhh", "cat"};
  return codes;
}

bool Language::IsCode(std::string_view code) {
  const auto& all = Codes();
  return std::find(all.begin(), all.end(), code) != all.end();
}

// Falls back to "en" when there is no database component, no settings row, or a code outside
// Codes(), so callers always get a valid column name.
std::string Language::Current() {
  DbManager* db = DbManager::get();
  const UserSettings* user = db ? db->userSettings() : nullptr;
  const std::string code = user ? user->shortLanguage() : std::string(kDefault);
  return IsCode(code) ? code : kDefault;
}

// The event belongs to the current runtime, so listeners of one run do not carry over to the next.
// Without a runtime a process-wide event serves instead, and its listeners are not called once a
// runtime is current.
engine::Event<const std::string&>& Language::Changed() {
  if (engine::Runtime* rt = engine::Runtime::Current()) return rt->Statics<LanguageStatics>().changed;
  static LanguageStatics processWide;
  return processWide.changed;
}

bool Language::Set(const std::string& code) {
  if (!IsCode(code)) {
    engine::Debug::LogError("Unknown language code \"" + code + "\"");
    return false;
  }
  DbManager* db = DbManager::get();
  UserSettings* user = db ? db->userSettings() : nullptr;
  if (!user) {
    engine::Debug::LogError("The language cannot be stored: there is no game database");
    return false;
  }
  // Compared before setLanguage, since afterwards the two would no longer differ and the event
  // would not fire.
  const bool changed = user->shortLanguage() != code;
  if (user->language() != code) user->setLanguage(code);
  // Labels are refreshed even when the code is the same, and before the event, so listeners find
  // them already updated.
  RefreshAllLabels();
  if (changed) Changed().Invoke(code);
  return true;
}

void Language::FollowSystemOnFirstStart() {
  DbManager* db = DbManager::get();
  const UserSettings* user = db ? db->userSettings() : nullptr;
  // An empty stored language marks the first start. Set() fills it, so later starts return here
  // and keep the player's choice.
  if (!user || !user->language().empty()) return;
  const std::string code = SystemLanguage();
  engine::Debug::Log("(Zelvo) First start: the language follows the system, " + code);
  Set(code);
}

void Language::RefreshAllLabels() {
  for (AutoLocalizedText* label : engine::GameObject::FindObjectsOfType<AutoLocalizedText>(true)) label->Refresh();
}

std::string Language::FromLocale(std::string_view value) {
  // language[_territory][.codeset][@modifier]
  const std::string v = Lower(value);
  // With no match the position is npos and substr keeps the whole rest. "de_DE.UTF-8" is lowered
  // to "de_de.utf-8", cut to "de_de", then split into "de" and region "de".
  const std::size_t end = v.find_first_of(".@");
  const std::string name = v.substr(0, end);
  const std::size_t sep = name.find_first_of("_-");
  const std::string lang = name.substr(0, sep);
  const std::string region = sep == std::string::npos ? std::string() : name.substr(sep + 1);
  if (lang == "zh") {
    // Traditional characters: Taiwan, Hong Kong, Macau, or the script named outright.
    return region == "tw" || region == "hk" || region == "mo" || region == "hant" ? "zhh" : "zhs";
  }
  if (lang == "ca") return "cat";
  static const char* const kSame[] = {"en", "es", "fr", "de", "it", "pt", "ru", "ja"};
  for (const char* code : kSame)
    if (lang == code) return code;
  return {};
}

std::string Language::FromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
  // The first variable that is set and not empty decides, even when it names no language of ours.
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (!value || !*value) continue;
    const std::string code = FromLocale(value);
    // "C.UTF-8" in the first set variable maps to no language, so the answer is "en" even if a
    // later variable says "fr_FR".
    return code.empty() ? kDefault : code;
  }
  return kDefault;
}

std::string Language::SystemLanguage() {
  return FromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace ZelvoGames
