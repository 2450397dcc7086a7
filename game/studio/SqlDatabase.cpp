/*
 * Keeps one SQLite connection and turns records into SQL and result rows back into records. Open
 * makes sure a working copy exists, checks it and replaces it once from the source if it is bad.
 * Reads share RunStatement, which binds, steps and catches errors, while Insert and Update build
 * their SQL from the record's schema. SQLite's exceptions in these operations end as a false or -1
 * result with the reason in lastError_, so callers test results rather than catch.
 */
#include "game/studio/SqlDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Debug.h"
#include "game/studio/DbSchema.h"
#include "game/studio/DbTable.h"

namespace fs = std::filesystem;

namespace ZelvoGames {

// Keeps the SQLiteCpp types out of the header. An empty optional means that the database is
// closed.
struct SqlDatabase::Impl {
  std::optional<SQLite::Database> db;
};

namespace {

// fsync of a file or a folder; false when it cannot be opened or synced.
bool SyncPath(const std::string& path, bool folder) {
  const int fd = ::open(path.c_str(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
  if (fd < 0) return false;
  // The result is taken before the descriptor is closed, so that both outcomes close it.
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}


// Makes an SQL identifier in double quotes, doubling quotes inside it: a"b becomes "a""b". Schema
// names such as key, which is also an SQL keyword, are then read as names.
std::string Quoted(const std::string& identifier) {
  std::string out = "\"";
  for (char c : identifier) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

void Bind(SQLite::Statement& st, int index, const DbValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    st.bind(index, *i);
  } else if (const auto* d = std::get_if<double>(&v)) {
    st.bind(index, *d);
  } else if (const auto* s = std::get_if<std::string>(&v)) {
    st.bind(index, *s);
  } else {
    // The remaining alternative holds no value, and a bind without a value stores NULL.
    st.bind(index);
  }
}

// Chooses by the type of the stored value, not the column's declared type, since SQLite lets the
// two differ from row to row. Text and blobs both take the default branch and become strings.
DbValue Cell(const SQLite::Column& c) {
  switch (c.getType()) {
    case SQLITE_INTEGER:
      return c.getInt64();
    case SQLITE_FLOAT:
      return c.getDouble();
    case SQLITE_NULL:
      return std::monostate{};
    default:
      return c.getString();
  }
}

// Copies through a side file and a rename, so that a crash mid-copy never leaves half a database.
bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    error = "the shipped database " + from + " is missing";
    return false;
  }
  const fs::path target(to);
  // A failure here is not tested at once: the copy below then fails in the missing folder and
  // reports its own error through ec.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string side = to + ".part";
  // Overwriting lets a side file left by an interrupted copy be replaced.
  fs::copy_file(from, side, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot copy " + from + " to " + side + ": " + ec.message();
    return false;
  }
  // On disk before it takes the working copy's name, and the new name on disk with its folder: a power cut
  // then leaves either the old copy or the whole new one.
  if (!SyncPath(side, false)) {
    error = "cannot sync " + side;
    fs::remove(side, ec);
    return false;
  }
  // The old copy's journal files must go before the new file takes the name, or SQLite could apply
  // them to a database they do not belong to.
  SqlDatabase::RemoveFiles(to);
  fs::rename(side, to, ec);
  if (ec) {
    error = "cannot move " + side + " to " + to + ": " + ec.message();
    fs::remove(side, ec);
    return false;
  }
  // The result is ignored because the new file is already in place. A bare file name has no parent
  // path, so the current folder is synced.
  SyncPath(target.has_parent_path() ? target.parent_path().string() : std::string("."), true);
  return true;
}

// Empty text when the file is a sound database; otherwise what is wrong with it.
std::string CheckFile(SQLite::Database& db) {
  SQLite::Statement check(db, "PRAGMA integrity_check");
  if (!check.executeStep()) return "the integrity check gave no answer";
  const std::string verdict = check.getColumn(0).getString();
  if (verdict != "ok") return "integrity check: " + verdict;
  // An empty file passes SQLite's integrity check as a valid database without tables, so the
  // tables are counted as well.
  SQLite::Statement tables(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
  if (!tables.executeStep() || tables.getColumn(0).getInt() == 0) return "it holds no table";
  return {};
}

// Runs `sql` with `params` bound to its "?" marks in order: `prepared` sees the statement before the first
// step, `row` each result row. False (and `error`) when the database is closed or SQLite fails.
bool RunStatement(std::optional<SQLite::Database>& db, const std::string& sql, const std::vector<DbValue>& params,
                  std::string& error, const std::function<void(SQLite::Statement&)>& prepared,
                  const std::function<void(SQLite::Statement&)>& row) {
  if (!db) {
    error = "the database is not open";
    return false;
  }
  try {
    SQLite::Statement st(*db, sql);
    // SQLite reads an unbound mark as NULL, so too few values would otherwise run without an error
    // and give wrong results.
    if (static_cast<int>(params.size()) != st.getBindParameterCount()) {
      error = "the statement takes " + std::to_string(st.getBindParameterCount()) + " values, " +
              std::to_string(params.size()) + " given";
      return false;
    }
    // SQLite numbers its marks from 1, so params[0] goes to mark 1.
    for (std::size_t i = 0; i < params.size(); ++i) Bind(st, static_cast<int>(i) + 1, params[i]);
    if (prepared) prepared(st);
    while (st.executeStep()) row(st);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace

SqlDatabase::SqlDatabase() : impl_(std::make_unique<Impl>()) {}
SqlDatabase::~SqlDatabase() = default;

bool SqlDatabase::isOpen() const { return impl_->db.has_value(); }

void SqlDatabase::Close() { impl_->db.reset(); }

void SqlDatabase::RemoveFiles(const std::string& path) {
  std::error_code ec;
  // Removing a file that does not exist is no error, and other failures are dropped with ec. The
  // suffixes name the rollback journal, the write-ahead log and its shared-memory index.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(path + suffix, ec);
}

bool SqlDatabase::Open(const std::string& sourcePath, const std::string& workingPath, bool forceCopy) {
  Close();
  std::error_code ec;
  if (forceCopy || !fs::exists(workingPath, ec)) {
    if (!CopyFile(sourcePath, workingPath, lastError_)) {
      engine::Debug::LogError("Cannot create the working database: " + lastError_);
      return false;
    }
  }
  // Pass 0 tries the file that is there; if it is bad, a fresh copy is made and pass 1 tries that.
  // A second failure points to the source itself, so the loop ends instead of copying again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string problem;
    try {
      // Without the create flag a missing file throws here instead of becoming a new empty
      // database.
      impl_->db.emplace(workingPath, SQLite::OPEN_READWRITE);
      problem = CheckFile(*impl_->db);
    } catch (const std::exception& e) {
      problem = e.what();
    }
    if (problem.empty()) return true;
    // The connection must be closed before its file is replaced. This also leaves isOpen false
    // when the second pass fails.
    Close();
    lastError_ = problem;
    if (attempt == 1) break;
    engine::Debug::LogError("The working database " + workingPath + " is damaged (" + problem +
                            "); it is replaced by the shipped database");
    if (!CopyFile(sourcePath, workingPath, lastError_)) {
      engine::Debug::LogError("Cannot create the working database: " + lastError_);
      return false;
    }
  }
  engine::Debug::LogError("The shipped database " + sourcePath + " cannot be used (" + lastError_ + ")");
  return false;
}

bool SqlDatabase::OpenReadOnly(const std::string& path) {
  Close();
  try {
    // If the constructor throws, emplace leaves the optional empty, so isOpen then answers false.
    // No integrity check is made here.
    impl_->db.emplace(path, SQLite::OPEN_READONLY);
    return true;
  } catch (const std::exception& e) {
    lastError_ = path + ": " + e.what();
    return false;
  }
}

bool SqlDatabase::QueryRows(const std::string& sql, const std::vector<DbValue>& params,
                            std::vector<std::vector<DbValue>>& rows) {
  // Old content goes first, even if the statement then fails. After an error midway, the rows read
  // so far remain.
  rows.clear();
  return RunStatement(impl_->db, sql, params, lastError_, nullptr, [&rows](SQLite::Statement& st) {
    auto& row = rows.emplace_back();
    for (int i = 0; i < st.getColumnCount(); ++i) row.push_back(Cell(st.getColumn(i)));
  });
}

bool SqlDatabase::Query(const DbSchema& schema, const std::string& sql, const std::vector<DbValue>& params,
                        const std::function<DbTable&()>& append) {
  // Result columns mapped to the record's columns once; the id apart, null a column the record lacks.
  std::vector<const DbColumn*> targets;
  // Filled in step with targets, one entry per result column. The test for "id" is exact and
  // case-sensitive.
  std::vector<bool> isId;
  auto prepared = [&](SQLite::Statement& st) {
    for (int i = 0; i < st.getColumnCount(); ++i) {
      const std::string name = st.getColumnName(i);
      isId.push_back(name == "id");
      targets.push_back(schema.Find(name));
    }
  };
  return RunStatement(impl_->db, sql, params, lastError_, prepared, [&](SQLite::Statement& st) {
    // The record is added before its cells are read, so a failure midway leaves the earlier rows
    // in the caller's container.
    DbTable& record = append();
    for (int i = 0; i < st.getColumnCount(); ++i) {
      const SQLite::Column c = st.getColumn(i);
      if (isId[i]) {
        record.id = c.getInt();
      } else if (targets[i]) {
        targets[i]->set(record, Cell(c));
      }
    }
  });
}

bool SqlDatabase::Insert(DbTable& record) {
  if (!impl_->db) {
    lastError_ = "the database is not open";
    return false;
  }
  const DbSchema& schema = record.schema();
  std::string names, marks;
  for (const DbColumn& c : schema.columns) {
    if (!names.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += Quoted(c.name);
    marks += "?";
  }
  // SQLite does not accept empty column and value lists, hence DEFAULT VALUES for a schema without
  // columns. For Prize the text is INSERT INTO "Prize" ("prizeContent", "prizeContentAfterLoop")
  // VALUES (?, ?).
  const std::string sql = names.empty() ? "INSERT INTO " + Quoted(schema.table) + " DEFAULT VALUES"
                                        : "INSERT INTO " + Quoted(schema.table) + " (" + names + ") VALUES (" +
                                              marks + ")";
  try {
    SQLite::Statement st(*impl_->db, sql);
    int index = 1;
    // The same column order as in the loop above keeps each value under its own name.
    for (const DbColumn& c : schema.columns) Bind(st, index++, c.get(record));
    st.exec();
    // The record's previous id is not sent; it is replaced by the rowid of the new row.
    record.id = static_cast<int>(impl_->db->getLastInsertRowid());
    return true;
  } catch (const std::exception& e) {
    lastError_ = std::string(e.what()) + " in: " + sql;
    return false;
  }
}

int SqlDatabase::Update(const DbTable& record) {
  if (!impl_->db) {
    lastError_ = "the database is not open";
    return -1;
  }
  const DbSchema& schema = record.schema();
  // An UPDATE with an empty SET list is not valid SQL, so there is nothing to run.
  if (schema.columns.empty()) return 0;
  std::string sets;
  for (const DbColumn& c : schema.columns) {
    if (!sets.empty()) sets += ", ";
    sets += Quoted(c.name) + " = ?";
  }
  const std::string sql = "UPDATE " + Quoted(schema.table) + " SET " + sets + " WHERE id = ?";
  try {
    SQLite::Statement st(*impl_->db, sql);
    int index = 1;
    for (const DbColumn& c : schema.columns) Bind(st, index++, c.get(record));
    // After the loop, index is one past the last column, which is the mark of the WHERE clause:
    // for the two columns of Prize it is 3.
    st.bind(index, record.id);
    return st.exec();
  } catch (const std::exception& e) {
    lastError_ = std::string(e.what()) + " in: " + sql;
    return -1;
  }
}

int SqlDatabase::Execute(const std::string& sql) {
  if (!impl_->db) {
    lastError_ = "the database is not open";
    return -1;
  }
  try {
    return impl_->db->exec(sql);
  } catch (const std::exception& e) {
    lastError_ = std::string(e.what()) + " in: " + sql;
    return -1;
  }
}

bool SqlDatabase::BeginTransaction() { return Execute("BEGIN") >= 0; }
bool SqlDatabase::Commit() { return Execute("COMMIT") >= 0; }
bool SqlDatabase::Rollback() { return Execute("ROLLBACK") >= 0; }

}  // namespace ZelvoGames
