// The studio's game-database component base: file paths, numeric settings, generic table reads, texts.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/studio/DbSchema.h"
#include "game/studio/GameSettings.h"
#include "game/studio/LocalizedText.h"
#include "game/studio/UserSettings.h"

namespace ZelvoGames {

class SQLManager;

// One value of a HashWhere list: a text or a number.
struct DbArg {
  std::variant<std::string, long long, double, bool> v;
  DbArg(const char* s) : v(std::string(s)) {}
  DbArg(std::string s) : v(std::move(s)) {}
  DbArg(std::string_view s) : v(std::string(s)) {}
  DbArg(int i) : v(static_cast<long long>(i)) {}
  DbArg(long i) : v(static_cast<long long>(i)) {}
  DbArg(long long i) : v(i) {}
  DbArg(float f) : v(static_cast<double>(f)) {}
  DbArg(double d) : v(d) {}
  DbArg(bool b) : v(b) {}
};

// A table condition with its values bound to the "?" marks of its text, in order.
struct DbCondition {
  std::string text;
  std::vector<DbValue> params;
};

// API
//   dataFolder; projectDbName(), projectDbPath(), persistentDbPath()   the shipped and the working file
//   GetSetting, SetSetting, IncrementSetting, IsSettingTrue, CheckSetting   GameSettings rows by name
//   RefreshNewSettings(), GetNewSetting(key)                              a second, fresh settings dictionary
//   GetTable<T>(condition), HashWhere(values), DeleteTable(name), ReplaceTable(records)
//   GetTable<T>(DbCondition), HashWhereBound(values)                      the same with bound values
//   CreateDatabase(), UpdateDatabase()                                    the working file from the shipped one
//   Localize(key), GetTextByKey(key)                                      texts in the player's language
//   gameSettings(), sqlManager(), userSettings(), texts()                 lazily loaded caches
class DbManagerBase : public engine::Behaviour {
  ENGINE_COMPONENT(DbManagerBase, engine::Behaviour)
 public:
  // Preference keys the studio library declares; this game neither reads nor writes them.
  static constexpr const char* PROGRESSION_KEY = "progression";
  static constexpr const char* DEFAULT_VERSION_PREFS_KEY = "0";
  static constexpr const char* IS_ENCRYPTED_PREFS_KEY = "isDatabaseEncrypted";
  static constexpr const char* VERSION_NUMBER_PREFS_KEY = "currentDatabaseVersion";

  // The game data folder holding "Scripts/Database/database.bytes"; empty: GameDataFolder().
  std::string dataFolder;
  std::string dataFolderPath() const;
  std::string projectDbName() const;     // <data folder>/Scripts/Database/database
  std::string projectDbPath() const;     // projectDbName() + ".bytes"
  std::string persistentDbPath() const;  // <persistent data folder>/cache.tmp

  // GameSettings by name. A name with no row is the caller's fault: logged as an error, answered with 0.
  float GetSetting(const std::string& name);
  float SetSetting(const std::string& name, float value);        // returns the previous value
  float IncrementSetting(const std::string& name, float amount);  // returns the new value
  bool IsSettingTrue(const std::string& name);                   // value is 1
  bool CheckSetting(const std::string& name, std::string_view value);  // value equals the number in the text
  void RefreshNewSettings();
  float GetNewSetting(const std::string& key);

  // "SELECT * FROM <T>" [" WHERE " condition]; none (and "Query Error: <statement>") when it fails.
  // The condition text is SQL written by the game's code: values from data go in through HashWhere or,
  // better, as bound values of a DbCondition.
  template <class T>
  std::optional<std::vector<T>> GetTable(const std::string& condition = {}) {
    return GetTable<T>(DbCondition{condition, {}});
  }
  template <class T>
  std::optional<std::vector<T>> GetTable(const DbCondition& condition) {
    std::vector<T> rows;
    if (!ReadTable(T::Schema(), condition, [&rows]() -> DbTable& { return rows.emplace_back(); })) {
      return std::nullopt;
    }
    return rows;
  }
  // Pairs of (column and operator, value) joined by " AND "; text values become SQL literals with their
  // quotes doubled. The first of a pair must be a column name and a comparison operator ("level >",
  // "name ="); any other text is refused with a logged error and the condition matches no row.
  static std::string HashWhere(const std::vector<DbArg>& values);
  // The same pairs with every value bound ("level > ? AND name = ?").
  static DbCondition HashWhereBound(const std::vector<DbArg>& values);
  void DeleteTable(const std::string& tableName);
  template <class T>
  void ReplaceTable(std::vector<T>& records) {
    std::vector<DbTable*> all;
    for (T& r : records) all.push_back(&r);
    ReplaceRecords(T::Schema().table, all);
  }
  bool CreateDatabase();  // a fresh working copy of the shipped database
  bool UpdateDatabase();  // opens the working copy, copying the shipped one only when absent

  std::string Localize(const std::string& key);  // empty when the key has no row or no text
  const LocalizedText* GetTextByKey(const std::string& key);

  std::map<std::string, GameSettings>& gameSettings();
  SQLManager* sqlManager();  // the manager on this object, configured with this component's paths
  UserSettings* userSettings();  // the first row; null when the table has none
  const std::vector<LocalizedText>& texts();

 protected:
  std::optional<std::map<std::string, GameSettings>> _gameSettings;
  std::optional<std::map<std::string, GameSettings>> newSettings;
  engine::Ref<SQLManager> _sqlManager;
  std::optional<UserSettings> _userSettings;
  std::optional<std::vector<LocalizedText>> _texts;

  bool ReadTable(const DbSchema& schema, const DbCondition& condition, const std::function<DbTable&()>& append);
  void ReplaceRecords(const std::string& table, const std::vector<DbTable*>& records);
  std::optional<std::map<std::string, GameSettings>> ReadSettingsDictionary();
  GameSettings* FindSetting(const std::string& name);  // logs the caller's error when absent
  void CreateIfDoesntExist(const std::string& field, float defaultValue);
};

}  // namespace ZelvoGames
