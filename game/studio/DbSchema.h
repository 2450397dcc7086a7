// Column lists of the database record types: each record type declares its columns once, by name and member.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/studio/DbDateTime.h"

namespace ZelvoGames {

class DbTable;

// Storage classes of a column, as the record's member type gives them.
// Date-time columns are stored as "YYYY-MM-DD HH:MM:SS" text (UTC), which SQLite's date functions read.
enum class DbType { Integer, Real, Text, Bool, DateTime };

// One SQLite cell: NULL, integer, real or text.
using DbValue = std::variant<std::monostate, std::int64_t, double, std::string>;

struct DbColumn {
  std::string name;
  DbType type = DbType::Text;
  std::function<DbValue(const DbTable&)> get;
  std::function<void(DbTable&, const DbValue&)> set;
};

// The table of a record type: its name (the record class's name) and its columns after `id`.
struct DbSchema {
  std::string table;
  std::vector<DbColumn> columns;

  const DbColumn* Find(std::string_view column) const;  // null when the record has no such column
};

const char* SqlTypeName(DbType type);  // INTEGER, REAL, TEXT, INTEGER (bool), TEXT (date-time)

// Conversions between member types and cells. Reading is lenient as SQLite is: NULL gives the
// default value, and a cell of another class is converted rather than refused.
DbValue ToDbValue(int v);
DbValue ToDbValue(float v);
DbValue ToDbValue(bool v);
DbValue ToDbValue(const std::string& v);
DbValue ToDbValue(DbDateTime v);
void FromDbValue(const DbValue& cell, int& out);
void FromDbValue(const DbValue& cell, float& out);
void FromDbValue(const DbValue& cell, bool& out);
void FromDbValue(const DbValue& cell, std::string& out);
void FromDbValue(const DbValue& cell, DbDateTime& out);

std::string FormatDbDateTime(DbDateTime t);
DbDateTime ParseDbDateTime(std::string_view text);  // the epoch when the text is not a date-time

template <class M>
constexpr DbType DbTypeOf() {
  if constexpr (std::is_same_v<M, int>) return DbType::Integer;
  else if constexpr (std::is_same_v<M, float>) return DbType::Real;
  else if constexpr (std::is_same_v<M, bool>) return DbType::Bool;
  else if constexpr (std::is_same_v<M, std::string>) return DbType::Text;
  else if constexpr (std::is_same_v<M, DbDateTime>) return DbType::DateTime;
  else static_assert(sizeof(M) == 0, "column members are int, float, bool, std::string or DbDateTime");
}

// A column bound to a member of record type T; the SQL type follows the member's type.
template <class T, class M>
DbColumn Column(const char* name, M T::*member) {
  DbColumn c;
  c.name = name;
  c.type = DbTypeOf<M>();
  c.get = [member](const DbTable& r) { return ToDbValue(static_cast<const T&>(r).*member); };
  c.set = [member](DbTable& r, const DbValue& v) { FromDbValue(v, static_cast<T&>(r).*member); };
  return c;
}

}  // namespace ZelvoGames
