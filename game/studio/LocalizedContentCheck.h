// The content check of localisation: every visible text of the scenes, prefabs and levels carries a key of
// the texts table, every key it names exists, and every text of the shipped database is in all eleven languages.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ZelvoGames {

// API
//   IsLanguageFree(text)                  nothing to translate: digits, signs, multipliers ("+20", "x3", "$200")
//                                         and icon-font glyphs
//   CheckDocument(doc, file, keys)        one content file: a Text with words and no AutoLocalizedText key beside
//                                         it, or a key that is not in `keys`; one message per problem
//   CheckTexts(dbPath, keys)              the LocalizedText rows: a key without text in some language; fills keys
//   CheckContent(contentDir)              all of it: the database built from <contentDir>/database into a
//                                         temporary file, then scenes/, prefabs/ and levels/ (not prefabs/dev/,
//                                         the developer panel, which players never see)
class LocalizedContentCheck {
 public:
  static bool IsLanguageFree(std::string_view text);
  static std::vector<std::string> CheckDocument(const nlohmann::json& doc, const std::string& file,
                                                const std::set<std::string>& keys);
  static std::vector<std::string> CheckTexts(const std::string& dbPath, std::set<std::string>& keys);
  static std::vector<std::string> CheckContent(const std::string& contentDir);
};

}  // namespace ZelvoGames
