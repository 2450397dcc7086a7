// The player's language: which LocalizedText column every label reads, chosen from the system locale on the
// first start and stored in the user settings from then on. Set() re-applies every localised label at once.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace ZelvoGames {

// API
//   Codes()                                   the eleven language codes, the LocalizedText columns
//   Current()                                 the player's code; "en" when the stored language maps to none
//   Set(code)                                 stores the code, re-applies every AutoLocalizedText, fires Changed
//   Changed()                                 fires with the new code after Set() changed the language
//   FollowSystemOnFirstStart()                no stored language yet: the system locale's, stored
//   FromLocale(value)                         "de_DE.UTF-8" -> "de", "zh_TW" -> "zhh"; empty when none maps
//   FromEnvironment(lcAll, lcMessages, lang)  the first set variable decides, as the C library does; "en" else
class Language {
 public:
  static const std::vector<std::string>& Codes();
  static bool IsCode(std::string_view code);

  static std::string Current();
  // False (logged, nothing stored) for an unknown code or when there is no game database.
  static bool Set(const std::string& code);
  static engine::Event<const std::string&>& Changed();
  static void FollowSystemOnFirstStart();

  static std::string FromLocale(std::string_view value);
  static std::string FromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
  static std::string SystemLanguage();  // FromEnvironment of this process's variables

 private:
  static void RefreshAllLabels();
};

}  // namespace ZelvoGames
