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

namespace fs = std::filesystem;

namespace ZelvoGames {

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

bool CheckOpen(SQLite::Database& db, std::string& error) {
  for (const DbSchema* schema : AllRecordSchemas()) {
    SQLite::Statement info(db, "SELECT name, type FROM pragma_table_info(?)");
    info.bind(1, schema->table);
    std::vector<std::pair<std::string, std::string>> columns;
    while (info.executeStep()) columns.emplace_back(info.getColumn(0).getString(), Upper(info.getColumn(1).getString()));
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
    if (db.execAndGet(std::string("SELECT count(*) FROM ") + table).getInt() == 0) {
      error = std::string("the table ") + table + " has no row";
      return false;
    }
  }
  if (db.execAndGet("SELECT count(*) FROM GameSettings WHERE idName = 'DatabaseVersion'").getInt() == 0) {
    error = "GameSettings has no DatabaseVersion row";
    return false;
  }
  return true;
}

}  // namespace

bool DatabaseBuilder::Check(const std::string& dbPath, std::string& error) {
  try {
    SQLite::Database db(dbPath, SQLite::OPEN_READONLY);
    return CheckOpen(db, error);
  } catch (const std::exception& e) {
    error = dbPath + ": " + e.what();
    return false;
  }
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
  std::sort(sources.begin(), sources.end());

  const fs::path out(outPath);
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  const std::string side = outPath + ".part";
  fs::remove(side, ec);
  try {
    {
      SQLite::Database db(side, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      SQLite::Transaction tx(db);
      for (const fs::path& file : sources) {
        std::ifstream in(file, std::ios::binary);
        const std::string sql{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        try {
          db.exec(sql);
        } catch (const std::exception& e) {
          throw std::runtime_error(file.filename().string() + ": " + e.what());
        }
      }
      // The shipped data is, by definition, the data of this build's version.
      const double number = VersionNumber(version);
      SQLite::Statement stamp(db, "UPDATE GameSettings SET value = ? WHERE idName = 'DatabaseVersion'");
      stamp.bind(1, number);
      if (stamp.exec() == 0) {
        SQLite::Statement add(db, "INSERT INTO GameSettings (idName, value) VALUES ('DatabaseVersion', ?)");
        add.bind(1, number);
        add.exec();
      }
      tx.commit();
      if (!CheckOpen(db, error)) {
        fs::remove(side, ec);
        return false;
      }
    }
    fs::rename(side, outPath, ec);
    if (ec) {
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
