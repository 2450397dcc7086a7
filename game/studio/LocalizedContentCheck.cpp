/*
 * Checks that the game's content can be shown in each language. A temporary database is built from
 * the content folder, and its texts table yields both the problems of the table and the set of
 * known keys. The JSON documents are then walked against that set, so the texts must be read
 * first. Findings are collected as readable lines rather than stopping the check, and an empty
 * result means none were found.
 */
#include "game/studio/LocalizedContentCheck.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/render/Utf8.h"
#include "game/studio/DatabaseBuilder.h"
#include "game/studio/Language.h"

namespace ZelvoGames {

namespace {

namespace fs = std::filesystem;

const nlohmann::json* ComponentOfType(const nlohmann::json& components, std::string_view type) {
  for (const auto& c : components)
    if (c.is_object() && c.value("type", std::string()) == type) return &c;
  return nullptr;
}

// Descends through arrays and objects, extending `path` on the way, so a problem in the first
// child reads like "/children/0". An object with a "components" array is checked as one unit,
// because the text and its key sit in sibling components.
void Walk(const nlohmann::json& node, const std::string& path, const std::string& file,
          const std::set<std::string>& keys, std::vector<std::string>& problems) {
  if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) Walk(node[i], path + "/" + std::to_string(i), file, keys, problems);
    return;
  }
  if (!node.is_object()) return;
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    const nlohmann::json* localized = ComponentOfType(*it, "AutoLocalizedText");
    const std::string key = localized ? localized->value("localizedKey", std::string()) : std::string();
    if (localized && !key.empty() && !keys.count(key))
      problems.push_back(file + ": " + path + ": the key \"" + key + "\" is not in the texts table");
    if (const nlohmann::json* text = ComponentOfType(*it, "Text")) {
      // A missing or non-string text counts as empty, which is language-free and needs no key.
      const std::string shown = text->contains("text") && (*text)["text"].is_string() ? (*text)["text"].get<std::string>() : "";
      if (!LocalizedContentCheck::IsLanguageFree(shown) && key.empty())
        problems.push_back(file + ": " + path + ": the text \"" + shown + "\" has no AutoLocalizedText key");
    }
  }
  for (auto it = node.begin(); it != node.end(); ++it) {
    // The components were examined above as a group; their own fields are not searched for nested
    // objects.
    if (it.key() == "components") continue;
    Walk(it.value(), path + "/" + it.key(), file, keys, problems);
  }
}

}  // namespace

// True for text without letters, the empty one included, and for a lone lowercase x with digits.
// "x3" counts one letter, one x and one digit and passes; "x" alone has no digit and "3 xp" has
// two letters, so both need a key.
bool LocalizedContentCheck::IsLanguageFree(std::string_view text) {
  // A multiplier ("x3", "3x") reads the same in every language.
  std::size_t letters = 0, xs = 0, digits = 0;
  for (uint32_t c : engine::DecodeUtf8(text)) {
    const bool privateUse = (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000;  // icon-font glyphs
    if (c < 0x80 && std::isdigit(static_cast<int>(c))) ++digits;
    // Any other non-ASCII character may be part of a word: it needs a key.
    if ((c < 0x80 && std::isalpha(static_cast<int>(c))) || (c >= 0x80 && !privateUse)) ++letters;
    if (c == 'x') ++xs;
  }
  return letters == 0 || (letters == 1 && xs == 1 && digits > 0);
}

std::vector<std::string> LocalizedContentCheck::CheckDocument(const nlohmann::json& doc, const std::string& file,
                                                              const std::set<std::string>& keys) {
  std::vector<std::string> problems;
  Walk(doc, "", file, keys, problems);
  return problems;
}

// Besides returning problems, adds each key it reads to `keys` for the document check. An SQLite
// error becomes a problem line, and the keys read before it stay in the set.
std::vector<std::string> LocalizedContentCheck::CheckTexts(const std::string& dbPath, std::set<std::string>& keys) {
  std::vector<std::string> problems;
  try {
    SQLite::Database db(dbPath, SQLite::OPEN_READONLY);
    std::string columns;
    for (const std::string& code : Language::Codes()) columns += ", \"" + code + "\"";
    SQLite::Statement rows(db, "SELECT \"key\"" + columns + " FROM LocalizedText");
    while (rows.executeStep()) {
      const std::string key = rows.getColumn(0).getString();
      // insert reports false when the key is already present, which is how a duplicate row shows.
      if (!keys.insert(key).second) problems.push_back("texts: the key \"" + key + "\" has two rows");
      // Column 0 is the key, so the language at index i is in column i + 1, in the order the
      // SELECT was put together from Codes().
      for (std::size_t i = 0; i < Language::Codes().size(); ++i)
        if (rows.getColumn(static_cast<int>(i + 1)).getString().empty())
          problems.push_back("texts: \"" + key + "\" has no text in " + Language::Codes()[i]);
    }
  } catch (const std::exception& e) {
    problems.push_back(std::string("texts: ") + e.what());
  }
  return problems;
}

std::vector<std::string> LocalizedContentCheck::CheckContent(const std::string& contentDir) {
  std::vector<std::string> problems;
  std::error_code ec;
  // The random number in the name keeps checks running at the same time from writing to one
  // another's database.
  const fs::path db = fs::temp_directory_path(ec) / ("inkbrawl-texts-" + std::to_string(std::random_device{}()) + ".db");
  std::set<std::string> keys;
  std::string error;
  if (!DatabaseBuilder::Build(contentDir + "/database", db.string(), "1.0", error)) {
    // `keys` stays empty after a failed build, so each non-empty key in the documents is then
    // reported as missing too.
    problems.push_back("texts: the database cannot be built: " + error);
  } else {
    problems = CheckTexts(db.string(), keys);
  }
  // Comes after CheckTexts has returned, when its connection is closed and the file no longer
  // needed.
  fs::remove(db, ec);
  for (const char* folder : {"scenes", "prefabs", "levels"}) {
    const fs::path root = fs::path(contentDir) / folder;
    if (!fs::is_directory(root, ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
      if (entry.path().extension() != ".json") continue;
      // Relative to the content folder, both for short messages and for the prefix test below.
      const std::string name = fs::relative(entry.path(), contentDir, ec).string();
      // The developer panel (--dev) is a tool of the team, never shown to a player: it stays in English.
      if (name.rfind("prefabs/dev/", 0) == 0) continue;
      std::ifstream in(entry.path());
      // The last argument turns exceptions off: broken JSON gives a discarded value instead of
      // ending the whole check.
      const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      if (doc.is_discarded()) continue;  // the content validator reports broken JSON
      for (std::string& p : CheckDocument(doc, name, keys)) problems.push_back(std::move(p));
    }
  }
  return problems;
}

}  // namespace ZelvoGames
