/*
 * Reads and writes the game database through the SQLManager on the same game object, and keeps
 * settings, user settings and texts in caches filled on first use. Table reads pass through
 * ReadTable, which builds the SELECT and hands it to the manager with its bound parameters.
 * Setters change the cached row first and then save it, so cache and file move together.
 * CreateDatabase and UpdateDatabase do not touch the caches; whoever replaces the file must drop
 * them.
 */
#include "game/studio/DbManagerBase.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "game/studio/AppVersion.h"
#include "game/studio/DbSchema.h"
#include "game/studio/GameDataFolder.h"
#include "game/studio/SQLManager.h"

namespace ZelvoGames {

ENGINE_DEFINE_COMPONENT(DbManagerBase) { f.Field("dataFolder", &DbManagerBase::dataFolder); }

namespace {

// Doubles each single quote, as SQL requires inside a literal: O'Brien becomes 'O''Brien'.
std::string SqlLiteral(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// Booleans become 1 or 0. std::to_chars writes the shortest text that reads back as the same
// double, with a point in every locale, and 32 characters are enough for it.
std::string PlainText(const DbArg& a) {
  if (const auto* s = std::get_if<std::string>(&a.v)) return *s;
  if (const auto* i = std::get_if<long long>(&a.v)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&a.v)) return *b ? "1" : "0";
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::get<double>(a.v));
  return std::string(buf, res.ptr);
}

// "column op": a plain column name, then one comparison operator. Anything else could carry SQL of its own.
bool IsColumnWithOperator(std::string_view text) {
  // Accepts "level >=" and "name like". Rejects "level" for want of an operator, "1level =" for
  // its leading digit, and "a = 1 OR b =" because everything after the name must be one operator.
  std::size_t i = 0;
  auto skipSpace = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  skipSpace();
  const std::size_t nameStart = i;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
  if (i == nameStart || std::isdigit(static_cast<unsigned char>(text[nameStart]))) return false;
  skipSpace();
  std::string op;
  // Takes the whole remainder in upper case, so the comparison ignores case. Inner spaces are
  // kept, so NOT LIKE needs exactly one space between its words.
  for (; i < text.size(); ++i) op += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  while (!op.empty() && std::isspace(static_cast<unsigned char>(op.back()))) op.pop_back();
  static const char* const kOperators[] = {"=", "==", "!=", "<>", "<", "<=", ">", ">=",
                                           "LIKE", "NOT LIKE", "IS", "IS NOT", "GLOB"};
  for (const char* known : kOperators) {
    if (op == known) return true;
  }
  return false;
}

// Mirrors PlainText for bound parameters: a boolean becomes the integer 1 or 0, and text needs no
// quoting.
DbValue ToBound(const DbArg& a) {
  if (const auto* s = std::get_if<std::string>(&a.v)) return *s;
  if (const auto* i = std::get_if<long long>(&a.v)) return static_cast<std::int64_t>(*i);
  if (const auto* b = std::get_if<bool>(&a.v)) return std::int64_t{*b ? 1 : 0};
  return std::get<double>(a.v);
}

// The complete pairs of a HashWhere list, or false (logged) when a name part is not "column op".
bool CheckPairs(const std::vector<DbArg>& values) {
  // An odd count is logged but does not reject the list: of three arguments the first two form a
  // condition and the third is left out. An empty list passes and yields an empty condition.
  if (values.size() % 2 != 0) engine::Debug::LogError("HashWhere needs an even number of arguments");
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    const auto* name = std::get_if<std::string>(&values[i].v);
    if (!name || !IsColumnWithOperator(*name)) {
      engine::Debug::LogError("HashWhere: \"" + PlainText(values[i]) +
                              "\" is not a column name with a comparison operator; the condition matches no row");
      return false;
    }
  }
  return true;
}

// Doubles each double quote, so the whole name stays one SQL identifier whatever characters it
// holds.
std::string QuotedIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

}  // namespace

// A configured folder takes precedence over the default one; the project database paths below are
// built on it.
std::string DbManagerBase::dataFolderPath() const { return dataFolder.empty() ? GameDataFolder() : dataFolder; }
std::string DbManagerBase::projectDbName() const { return dataFolderPath() + "/Scripts/Database/database"; }
std::string DbManagerBase::projectDbPath() const { return projectDbName() + ".bytes"; }
std::string DbManagerBase::persistentDbPath() const { return engine::Paths::persistentDataPath() + "/cache.tmp"; }

// Looks the component up until one is found, then keeps it. Null without a game object or an
// SQLManager, so callers test it.
SQLManager* DbManagerBase::sqlManager() {
  if (!_sqlManager && gameObject()) {
    SQLManager* found = gameObject()->GetComponent<SQLManager>();
    if (found) {
      // Fills in the shipped database's path only when none was set, so a configured source is
      // kept.
      if (found->sourcePath.empty()) found->sourcePath = projectDbPath();
      _sqlManager = found;
    }
  }
  return _sqlManager.get();
}

// ---- settings ----

std::optional<std::map<std::string, GameSettings>> DbManagerBase::ReadSettingsDictionary() {
  // No value means the query failed; an empty map means the table has no rows. Callers treat the
  // two differently.
  auto rows = GetTable<GameSettings>();
  if (!rows) return std::nullopt;
  std::map<std::string, GameSettings> byName;
  for (GameSettings& r : *rows) byName.emplace(r.idName, r);  // the first row of a name wins
  return byName;
}

// Loads the settings on first use. A load here also counts a session, so code that drops this
// cache during a run refills it through PreloadTables, which assigns the map directly.
std::map<std::string, GameSettings>& DbManagerBase::gameSettings() {
  if (!_gameSettings) {
    _gameSettings = ReadSettingsDictionary();
    if (!_gameSettings) {
      // After a failed read the empty map stays cached, so later calls neither retry nor count a
      // session.
      _gameSettings.emplace();
      return *_gameSettings;
    }
    // Counts the game starts: the first settings read of a run is one session.
    auto version = _gameSettings->find("DatabaseVersion");
    // A stored version of 5 or lower, or a missing one, counts no session.
    if (version != _gameSettings->end() && version->second.value > 5) {
      if (UserSettings* user = userSettings()) user->setSessionNumber(user->sessionNumber() + 1);
    }
  }
  return *_gameSettings;
}

// The result points into the settings cache and is valid until that cache is dropped.
GameSettings* DbManagerBase::FindSetting(const std::string& name) {
  auto& all = gameSettings();
  auto it = all.find(name);
  if (it == all.end()) {
    engine::Debug::LogError("There is no GameSettings row named " + name);
    return nullptr;
  }
  return &it->second;
}

// A missing setting reads as 0 and logs an error, so the result alone cannot tell it from a stored
// 0.
float DbManagerBase::GetSetting(const std::string& name) {
  const GameSettings* s = FindSetting(name);
  return s ? s->value : 0.0f;
}

// Returns the value before the change, while IncrementSetting returns the one after it. On a
// setting of 10, setting 15 returns 10, and incrementing by 5 returns 15. A missing row gives 0
// and is not created.
float DbManagerBase::SetSetting(const std::string& name, float value) {
  GameSettings* s = FindSetting(name);
  if (!s) return 0.0f;
  const float previous = s->value;
  s->value = value;
  if (SQLManager* sql = sqlManager()) s->Save(*sql);
  return previous;
}

float DbManagerBase::IncrementSetting(const std::string& name, float amount) {
  GameSettings* s = FindSetting(name);
  if (!s) return 0.0f;
  s->value += amount;
  if (SQLManager* sql = sqlManager()) s->Save(*sql);
  return s->value;
}

// Only exactly 1 counts as true; 2 or a missing setting does not.
bool DbManagerBase::IsSettingTrue(const std::string& name) { return GetSetting(name) == 1.0f; }

// Compares as numbers, so "1.0" matches a stored 1. The text must be a number to its last
// character: "1x" and empty text give false.
bool DbManagerBase::CheckSetting(const std::string& name, std::string_view value) {
  const std::string text(value);
  char* end = nullptr;
  const float number = std::strtof(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) return false;
  return GetSetting(name) == number;
}

void DbManagerBase::RefreshNewSettings() {
  // A second copy of the settings, apart from gameSettings(), that counts no session. A failed
  // read leaves it unset, so the next call tries again.
  if (!newSettings) newSettings = ReadSettingsDictionary();
}

float DbManagerBase::GetNewSetting(const std::string& key) {
  RefreshNewSettings();
  if (newSettings) {
    auto it = newSettings->find(key);
    if (it != newSettings->end()) return it->second.value;
  }
  engine::Debug::LogError("There is no GameSettings row named " + key);
  return 0.0f;
}

// An existing row keeps its value. The new one is also added to the cache, so later reads find it
// without a reload.
void DbManagerBase::CreateIfDoesntExist(const std::string& field, float defaultValue) {
  auto& all = gameSettings();
  if (all.count(field)) return;
  GameSettings row;
  row.idName = field;
  row.value = defaultValue;
  if (SQLManager* sql = sqlManager()) row.Save(*sql);
  all.emplace(field, row);
}

// ---- tables ----

bool DbManagerBase::ReadTable(const DbSchema& schema, const DbCondition& condition,
                              const std::function<DbTable&()>& append) {
  // Without condition text the whole table is read. Parameters travel separately from the
  // statement, and append supplies the record object for a row.
  std::string statement = "SELECT * FROM " + schema.table;
  if (!condition.text.empty()) statement += " WHERE " + condition.text;
  SQLManager* sql = sqlManager();
  if (!sql || !sql->QueryRecords(schema, statement, condition.params, append)) {
    engine::Debug::LogError("Query Error: " + statement);
    return false;
  }
  return true;
}

// Writes the values into the text: "name =", "O'Brien", "level >", 3 gives name = 'O''Brien' AND
// level > 3.
std::string DbManagerBase::HashWhere(const std::vector<DbArg>& values) {
  // The condition 0 is false for every row, so a rejected list selects nothing instead of the
  // whole table.
  if (!CheckPairs(values)) return "0";
  std::string condition;
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    if (!condition.empty()) condition += " AND ";
    const DbArg& value = values[i + 1];
    const auto* text = std::get_if<std::string>(&value.v);
    condition += PlainText(values[i]) + " " + (text ? SqlLiteral(*text) : PlainText(value));
  }
  return condition;
}

// Same pairs as HashWhere, but each value becomes a question mark: name = ? AND level > ?. The
// parameters are pushed in the same order as the marks, which is how they are matched.
DbCondition DbManagerBase::HashWhereBound(const std::vector<DbArg>& values) {
  if (!CheckPairs(values)) return {"0", {}};
  DbCondition condition;
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    if (!condition.text.empty()) condition.text += " AND ";
    condition.text += std::get<std::string>(values[i].v) + " ?";
    condition.params.push_back(ToBound(values[i + 1]));
  }
  return condition;
}

// Removes all rows but keeps the table itself.
void DbManagerBase::DeleteTable(const std::string& tableName) {
  if (SQLManager* sql = sqlManager()) sql->Execute("DELETE FROM " + QuotedIdentifier(tableName));
}

void DbManagerBase::ReplaceRecords(const std::string& table, const std::vector<DbTable*>& records) {
  // The old rows go first, so records that keep their ids do not meet them on insertion.
  DeleteTable(table);
  if (SQLManager* sql = sqlManager()) sql->InsertRecords(records);
}

bool DbManagerBase::CreateDatabase() {
  SQLManager* sql = sqlManager();
  if (!sql) {
    engine::Debug::LogError("The game database object has no SQLManager");
    return false;
  }
  // The old working file must be gone before Initialize runs, and with it goes everything stored
  // there; read what has to survive beforehand.
  sql->DeleteWorkingFile();
  return sql->Initialize(true);
}

bool DbManagerBase::UpdateDatabase() {
  SQLManager* sql = sqlManager();
  if (!sql) {
    engine::Debug::LogError("The game database object has no SQLManager");
    return false;
  }
  // Unlike CreateDatabase, this does not delete the working file first.
  return sql->Initialize(false);
}

// ---- player settings and texts ----

UserSettings* DbManagerBase::userSettings() {
  // Only a row that was found is cached, so with an empty table or a failed read the next call
  // queries again.
  if (!_userSettings) {
    auto rows = GetTable<UserSettings>();
    if (rows && !rows->empty()) _userSettings = std::move(rows->front());
  }
  return _userSettings ? &*_userSettings : nullptr;
}

const std::vector<LocalizedText>& DbManagerBase::texts() {
  if (!_texts) {
    auto rows = GetTable<LocalizedText>();
    if (!rows) {
      // A static list keeps the returned reference valid, while _texts stays unset so that the
      // next call retries the read.
      static const std::vector<LocalizedText> kNone;
      return kNone;
    }
    _texts = std::move(*rows);
  }
  return *_texts;
}

// Searches in row order, so the first row with the key wins. The pointer leads into the text cache
// and ends with it.
const LocalizedText* DbManagerBase::GetTextByKey(const std::string& key) {
  for (const LocalizedText& t : texts()) {
    if (t.key == key) return &t;
  }
  engine::Debug::LogError("There is no " + LocalizedText::Schema().table + " with the key " + key);
  return nullptr;
}

// Tries the user's language column, then English. An unknown key gives empty text, after
// GetTextByKey has logged it.
std::string DbManagerBase::Localize(const std::string& key) {
  const LocalizedText* row = GetTextByKey(key);
  if (!row) return {};
  const UserSettings* user = userSettings();
  const DbColumn* english = LocalizedText::Schema().Find("en");
  // Without user settings the column "xx" is asked for; if the schema has none, English is used,
  // as for any language without a column.
  const DbColumn* column = LocalizedText::Schema().Find(user ? user->shortLanguage() : "xx");
  if (!column) column = english;  // a language with no column reads English
  std::string text;
  FromDbValue(column->get(*row), text);
  // A text not yet translated reads English rather than leaving a label stale or blank.
  if (text.empty() && column != english) FromDbValue(english->get(*row), text);
  return text;
}

}  // namespace ZelvoGames
