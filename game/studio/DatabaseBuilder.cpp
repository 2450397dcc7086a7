/*
 * Builds an SQLite database from a folder of SQL scripts and checks a database against the record
 * schemas. Build runs the scripts in one transaction on a side file, stamps the version, closes
 * the file, passes it to Check and only then renames it to the output path. A script or check that
 * fails therefore leaves an existing output file as it was. Build and Check explain a failure
 * through the error text, while StoredVersion just returns no value.
 */
#include "game/studio/DatabaseBuilder.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/studio/AppVersion.h"
#include "game/studio/DbRecords.h"
#include "game/studio/DbSchema.h"
#include "game/studio/SqlDatabase.h"

namespace fs = std::filesystem;

namespace ZelvoGames {

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

// The first cell of the first row of `sql` as a whole number; -1 when there is none.
long long Count(SqlDatabase& db, const std::string& sql) {
  std::vector<std::vector<DbValue>> rows;
  if (!db.QueryRows(sql, {}, rows) || rows.empty() || rows[0].empty()) return -1;
  const auto* n = std::get_if<std::int64_t>(&rows[0][0]);
  // Callers test for <= 0, so a failed query and a table without rows are rejected alike.
  return n ? *n : -1;
}

// Stops at the first problem and describes that one in error. Extra tables and columns are
// accepted.
bool CheckOpen(SqlDatabase& db, const std::string& dbPath, std::string& error) {
  for (const DbSchema* schema : AllRecordSchemas()) {
    std::vector<std::vector<DbValue>> info;
    if (!db.QueryRows("SELECT name, type FROM pragma_table_info(?)", {schema->table}, info)) {
      error = dbPath + ": " + db.lastError();
      return false;
    }
    std::vector<std::pair<std::string, std::string>> columns;
    for (const auto& row : info) {
      const auto* name = std::get_if<std::string>(&row[0]);
      const auto* type = std::get_if<std::string>(&row[1]);
      // Only the type is upper-cased, so a column declared "integer" passes while its name must
      // match exactly.
      columns.emplace_back(name ? *name : "", type ? Upper(*type) : "");
    }
    if (columns.empty()) {
      error = "the table " + schema->table + " is missing";
      return false;
    }
    auto has = [&](const std::string& name, const std::string& type) {
      return std::any_of(columns.begin(), columns.end(), [&](const auto& c) { return c.first == name && c.second == type; });
    };
    if (!has("id", "INTEGER")) {
      error = "the table " + schema->table + " has no INTEGER column id";
      return false;
    }
    for (const DbColumn& c : schema->columns) {
      if (!has(c.name, SqlTypeName(c.type))) {
        error = "the table " + schema->table + " has no " + SqlTypeName(c.type) + " column " + c.name;
        return false;
      }
    }
  }
  for (const char* table : {"UserSettings", "CurrentState", "Currency"}) {
    // A table name cannot be a bound parameter, so it is joined into the text; the names come from
    // the fixed list above.
    if (Count(db, std::string("SELECT count(*) FROM ") + table) <= 0) {
      error = std::string("the table ") + table + " has no row";
      return false;
    }
  }
  if (Count(db, "SELECT count(*) FROM GameSettings WHERE idName = 'DatabaseVersion'") <= 0) {
    error = "GameSettings has no DatabaseVersion row";
    return false;
  }
  return true;
}

}  // namespace

bool DatabaseBuilder::Check(const std::string& dbPath, std::string& error) {
  SqlDatabase db;
  if (!db.OpenReadOnly(dbPath)) {
    error = db.lastError();
    return false;
  }
  return CheckOpen(db, dbPath, error);
}

std::optional<double> DatabaseBuilder::StoredVersion(const std::string& dbPath) {
  SqlDatabase db;
  std::vector<std::vector<DbValue>> rows;
  if (!db.OpenReadOnly(dbPath) ||
      !db.QueryRows("SELECT value FROM GameSettings WHERE idName = 'DatabaseVersion'", {}, rows) || rows.empty())
    return std::nullopt;
  const DbValue& v = rows[0][0];
  // SQLite types each value on its own, so a version may come back as a real or a whole number.
  // Text or null counts as no version.
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  return std::nullopt;
}

bool DatabaseBuilder::Build(const std::string& sqlFolder, const std::string& outPath, std::string_view version,
                            std::string& error) {
  std::error_code ec;
  std::vector<fs::path> sources;
  for (auto it = fs::directory_iterator(sqlFolder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".sql") sources.push_back(it->path());
  }
  if (ec || sources.empty()) {
    error = "no .sql file in " + sqlFolder;
    return false;
  }
  // Directory order is not defined, and a script may need tables made by an earlier one. The order
  // is by text, not number: "10.sql" runs before "2.sql".
  std::sort(sources.begin(), sources.end());

  const fs::path out(outPath);
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  const std::string side = outPath + ".part";
  // A side file left by an interrupted run would otherwise be opened, and the scripts would run on
  // top of its old tables.
  fs::remove(side, ec);
  try {
    {
      // The enclosing block closes the database before the file is checked and renamed. The
      // transaction is declared after it, so it ends first, rolling back if a script throws.
      SQLite::Database db(side, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      SQLite::Transaction tx(db);
      for (const fs::path& file : sources) {
        std::ifstream in(file, std::ios::binary);
        const std::string sql{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        try {
          db.exec(sql);
        } catch (const std::exception& e) {
          // Adds the script's name to the message; the outer handler then reports it and deletes
          // the side file.
          throw std::runtime_error(file.filename().string() + ": " + e.what());
        }
      }
      // The shipped data is, by definition, the data of this build's version.
      const double number = VersionNumber(version);
      SQLite::Statement stamp(db, "UPDATE GameSettings SET value = ? WHERE idName = 'DatabaseVersion'");
      // The version is a float widened to double, so "1.2.0" is stored as about 1.2000000477
      // rather than exactly 1.2.
      stamp.bind(1, number);
      // exec returns the number of changed rows; zero means the scripts made no version row, so
      // one is inserted.
      if (stamp.exec() == 0) {
        SQLite::Statement add(db, "INSERT INTO GameSettings (idName, value) VALUES ('DatabaseVersion', ?)");
        add.bind(1, number);
        add.exec();
      }
      tx.commit();
    }
    // Opens the finished file afresh and read-only, so the check sees what was really committed.
    if (!Check(side, error)) {
      fs::remove(side, ec);
      return false;
    }
    // The side file lies in the same folder as the output, so the move is a rename rather than a
    // copy and the output path never holds a half-built database.
    fs::rename(side, outPath, ec);
    if (ec) {
      // The message is composed before the removal below, which reuses ec and would overwrite the
      // reason.
      error = "cannot move " + side + " to " + outPath + ": " + ec.message();
      fs::remove(side, ec);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    fs::remove(side, ec);
    return false;
  }
}

}  // namespace ZelvoGames
