#include "engine/platform/PrefsStore.h"

#include <sqlite3.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
using Value = std::variant<std::int64_t, double, std::string>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kMemory = ":memory:";

// Why an open failed decides what we do with the file: a damaged or foreign file is moved aside,
// a file we merely cannot reach right now (permissions, locked, disk) is left alone.
enum class Failure { None, Damaged, Unavailable };

Failure Classify(int sqliteCode) {
  switch (sqliteCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // a table of ours with the wrong columns: not our file
      return Failure::Damaged;
    default:
      return Failure::Unavailable;
  }
}

std::string Timestamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames the file (and its journal files) to <file>.corrupt-<timestamp>; returns the new name or "" on failure.
std::string MoveAside(const std::string& path) {
  std::string base = path + ".corrupt-" + Timestamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) return {};
  for (const char* side : {"-wal", "-shm"}) {
    std::error_code sideEc;
    if (fs::exists(path + side, sideEc)) fs::rename(path + side, target + side, sideEc);
  }
  return target;
}
constexpr std::chrono::seconds kRetryEvery{5};

// A store that failed to open may have left an empty file (and journal files) it created: a full disk would
// otherwise keep a 0-byte store that reads as a first run.
void RemoveEmptyLeftovers(const std::string& file) {
  std::error_code ec;
  for (const char* side : {"", "-wal", "-shm", "-journal"}) {
    const std::string f = file + side;
    if (fs::is_regular_file(f, ec) && fs::file_size(f, ec) == 0) fs::remove(f, ec);
  }
}
}  // namespace

struct PrefsStore::Impl {
  std::optional<SQLite::Database> db;
  std::optional<SQLite::Statement> put, erase, clear;
  std::map<std::string, Value, std::less<>> values;
  std::string path;
  bool writeFailing = false;
  std::set<std::string, std::less<>> unsaved;  // keys whose last write failed
  bool clearUnsaved = false;                   // a DeleteAll failed: rewrite everything
  // The file that could not be opened for writing (a read-only or full folder): what it holds was read, the
  // run plays on in memory, and writes try the file again now and then.
  std::string unwritable;
  std::chrono::steady_clock::time_point nextRetry;

  // Opens and checks the file, loads every value. On failure leaves nothing open.
  Failure TryOpen(const std::string& file, std::string& why) {
    try {
      db.emplace(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX, 200);
      // Everything is checked before anything is written, so that a file we move aside is moved as it was.
      // Garbage fails the first read with "file is not a database".
      std::string check = db->execAndGet("PRAGMA integrity_check").getString();
      if (check != "ok") {
        why = "integrity check: " + check;
        Reset();
        return Failure::Damaged;
      }
      if (db->tableExists("prefs")) {
        SQLite::Statement columns(*db, "SELECT key, value FROM prefs");  // ours?
        if (!KeyIsUnique(*db)) RebuildWithUniqueKeys(*db, file);
      }
      if (file != kMemory) {
        db->exec("PRAGMA journal_mode=WAL");
        // FULL syncs the journal at every commit: a value is on disk when its Set returns, so neither a killed
        // process nor a power cut takes it back. It costs one fsync per write (a few hundred microseconds).
        db->exec("PRAGMA synchronous=FULL");
      }
      db->exec(kSchema);
      put.emplace(*db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
      erase.emplace(*db, "DELETE FROM prefs WHERE key = ?1");
      clear.emplace(*db, "DELETE FROM prefs");
      values.clear();
      LoadRows(*db, values);
      path = file;
      return Failure::None;
    } catch (const SQLite::Exception& e) {
      why = e.what();
      int code = e.getErrorCode();
      Reset();
      return Classify(code);
    }
  }

  // Rows in table order: should a key appear twice (a table without our key constraint), the later row wins.
  static void LoadRows(SQLite::Database& from, std::map<std::string, Value, std::less<>>& into) {
    SQLite::Statement all(from, "SELECT key, value FROM prefs");
    while (all.executeStep()) {
      SQLite::Column v = all.getColumn(1);
      std::string key = all.getColumn(0).getString();
      if (v.isInteger()) into.insert_or_assign(std::move(key), v.getInt64());
      else if (v.isFloat()) into.insert_or_assign(std::move(key), v.getDouble());
      else if (v.isText()) into.insert_or_assign(std::move(key), v.getString());
      // NULL and blobs are written by nobody we know; such rows are ignored.
    }
  }

  // Whether the prefs table holds one row per key, as our schema makes it: a write replaces the key's row.
  static bool KeyIsUnique(SQLite::Database& db) {
    SQLite::Statement pk(db, "SELECT COUNT(*) FROM pragma_table_info('prefs') WHERE name = 'key' AND pk = 1");
    if (pk.executeStep() && pk.getColumn(0).getInt() > 0) return true;
    SQLite::Statement idx(db, "SELECT COUNT(*) FROM pragma_index_list('prefs') AS i "
                              "WHERE i.[unique] AND (SELECT COUNT(*) FROM pragma_index_info(i.name)) = 1 "
                              "AND (SELECT name FROM pragma_index_info(i.name)) = 'key'");
    return idx.executeStep() && idx.getColumn(0).getInt() > 0;
  }

  // A prefs table whose key is not unique (not made by us) would take every write as one more row, and the
  // next start would read an older one: it is rebuilt in our shape, each key keeping its last row.
  static void RebuildWithUniqueKeys(SQLite::Database& db, const std::string& file) {
    SQLite::Transaction t(db);
    db.exec("CREATE TABLE prefs_rebuilt (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    db.exec("INSERT OR REPLACE INTO prefs_rebuilt (key, value) SELECT CAST(key AS TEXT), value FROM prefs "
            "WHERE key IS NOT NULL ORDER BY rowid");
    db.exec("DROP TABLE prefs");
    db.exec("ALTER TABLE prefs_rebuilt RENAME TO prefs");
    t.commit();
    Debug::LogError("Prefs: " + file + " held keys more than once; rebuilt it with the last value of each key");
  }

  // What a file that cannot be written holds, read without writing anything next to it; false when it cannot
  // be read either. Committed values may still sit in a -wal file a kill left: the pair is read from a copy
  // in the temporary folder, or, when that cannot be written either, the file alone as it is.
  static bool ReadWithoutWriting(const std::string& file, std::map<std::string, Value, std::less<>>& into) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0) return false;
    const fs::path tmp = fs::temp_directory_path(ec) /
                         ("inkbrawl-prefs-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    bool copied = !ec && fs::create_directory(tmp, ec) && !ec;
    if (copied) {
      fs::copy_file(file, tmp / "prefs.sqlite", ec);
      copied = !ec;
      if (copied && fs::exists(file + "-wal", ec)) {
        fs::copy_file(file + "-wal", tmp / "prefs.sqlite-wal", ec);
        copied = !ec;
      }
    }
    bool ok = false;
    try {
      if (copied) {
        SQLite::Database copy((tmp / "prefs.sqlite").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
        if (copy.tableExists("prefs")) {
          LoadRows(copy, into);
          ok = true;
        }
      } else {
        // No locks and no journal files, which a read-only or full folder could not hold.
        SQLite::Database ro("file:" + file + "?immutable=1",
                            SQLite::OPEN_READONLY | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX);
        if (ro.tableExists("prefs")) {
          LoadRows(ro, into);
          ok = true;
        }
      }
    } catch (const SQLite::Exception&) {
      ok = false;
    }
    if (!tmp.empty()) fs::remove_all(tmp, ec);
    return ok;
  }

  // While the file cannot be written: try it again, at most every few seconds; when it opens, everything in
  // memory is written to it (it then holds what the run holds).
  bool RetryUnwritable(bool now_ = false) {
    const auto now = std::chrono::steady_clock::now();
    if (unwritable.empty() || (!now_ && now < nextRetry)) return false;
    nextRetry = now + kRetryEvery;
    auto kept = values;
    const std::string file = unwritable;
    std::string why;
    Impl trial;
    if (trial.TryOpen(file, why) != Failure::None) return false;
    try {
      SQLite::Transaction t(*trial.db);
      trial.db->exec("DELETE FROM prefs");
      for (const auto& [k, v] : kept) trial.Exec(*trial.put, &k, &v);
      t.commit();
    } catch (const SQLite::Exception&) {
      return false;
    }
    // The trial's connection becomes this store's.
    Reset();
    db = std::move(trial.db);
    put = std::move(trial.put);
    erase = std::move(trial.erase);
    clear = std::move(trial.clear);
    trial.db.reset();
    values = std::move(kept);
    path = file;
    Debug::Log("Prefs: saving to " + file + " works again");
    return true;
  }

  void Reset() {
    put.reset();
    erase.reset();
    clear.reset();
    db.reset();
    values.clear();
    path.clear();
    writeFailing = false;
    unsaved.clear();
    clearUnsaved = false;
    unwritable.clear();
  }

  // Binds and runs one write statement in its own implicit transaction. key is bound as ?1 unless null.
  void Exec(SQLite::Statement& st, const std::string* key, const Value* value) {
    struct Rewind {
      SQLite::Statement& st;
      ~Rewind() {
        st.tryReset();
        st.clearBindings();
      }
    } rewind{st};
    if (key) st.bindNoCopy(1, *key);
    if (value) {
      if (auto* i = std::get_if<std::int64_t>(value)) st.bind(2, *i);
      else if (auto* d = std::get_if<double>(value)) st.bind(2, *d);
      else st.bindNoCopy(2, std::get<std::string>(*value));
    }
    st.exec();
  }

  // Writes what failed earlier, in one transaction: the file then matches memory again.
  void Resave() {
    SQLite::Transaction t(*db);
    if (clearUnsaved) {
      db->exec("DELETE FROM prefs");
      for (const auto& [k, v] : values) Exec(*put, &k, &v);
    } else {
      for (const std::string& k : unsaved) {
        auto it = values.find(k);
        if (it != values.end()) Exec(*put, &it->first, &it->second);
        else Exec(*erase, &k, nullptr);
      }
    }
    t.commit();
    unsaved.clear();
    clearUnsaved = false;
  }

  // One change of key (nullptr: every key). A failed write keeps the value in memory for this run and is
  // written again with the next write that works, so a passing lock or a freed disk loses nothing. A full
  // disk would fail every write: only the first failure of a run of them is logged.
  void Write(SQLite::Statement& st, const std::string* key, const Value* value) {
    if (!unwritable.empty()) {
      RetryUnwritable();  // on success the statements are the file's, and this write goes there too
      if (!unwritable.empty()) {
        try {
          Exec(st, key, value);
        } catch (const SQLite::Exception&) {
        }
        return;
      }
      // `st` was the memory store's: the write is in the file already, with everything else.
      return;
    }
    try {
      Exec(st, key, value);
      if (writeFailing) {
        Resave();
        writeFailing = false;
        Debug::Log("Prefs: saving to " + path + " works again");
      }
    } catch (const SQLite::Exception& e) {
      if (key) unsaved.insert(*key);
      else clearUnsaved = true;
      if (!writeFailing)
        Debug::LogError("Prefs: could not save \"" + (key ? *key : std::string("*")) + "\" to " + path + ": " + e.what());
      writeFailing = true;
    }
  }

  void Store(std::string_view key, Value v) {
    auto it = values.find(key);
    if (it == values.end()) it = values.emplace(std::string(key), std::move(v)).first;
    else it->second = std::move(v);
    Write(*put, &it->first, &it->second);
  }
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}
PrefsStore::PrefsStore(const std::string& path) : PrefsStore() { Open(path); }
PrefsStore::~PrefsStore() = default;

bool PrefsStore::Open(const std::string& file) {
  Close();
  Impl& s = *impl_;
  std::error_code ec;
  fs::path parent = fs::path(file).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  const bool existed = fs::exists(file, ec);
  // SQLite takes an empty file for a new database: say so, since it reads as a first run.
  if (existed && fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0)
    Debug::LogError("Prefs: " + file + " is empty (0 bytes); a fresh store is started in its place");
  std::string why;
  Failure f = s.TryOpen(file, why);
  if (f == Failure::None) return true;
  if (f == Failure::Damaged) {
    std::string moved = MoveAside(file);
    if (!moved.empty()) {
      Debug::LogError("Prefs: " + file + " is damaged (" + why + "); moved it to " + moved +
                      " and started a fresh store");
      if (s.TryOpen(file, why) == Failure::None) return true;
    } else {
      why += "; could not move it aside";
    }
  }
  // One plain message: what was saved is read and played with, and saving is tried again as the run goes.
  std::map<std::string, Value, std::less<>> saved;
  const bool read = Impl::ReadWithoutWriting(file, saved);
  if (!existed) RemoveEmptyLeftovers(file);
  Debug::LogError("Prefs: cannot save to " + file + " (" + why + "); " +
                  (read ? "the saved progress is read, but " : std::string()) +
                  "new progress cannot be saved until the folder can be written");
  s.TryOpen(kMemory, why);
  for (const auto& [k, v] : saved) s.Store(k, v);
  s.unwritable = file;
  s.nextRetry = std::chrono::steady_clock::now() + kRetryEvery;
  return false;
}

void PrefsStore::Close() { impl_->Reset(); }
bool PrefsStore::TrySavingAgain() { return impl_->RetryUnwritable(true); }
bool PrefsStore::isOpen() const { return impl_->db.has_value(); }
std::string PrefsStore::path() const { return impl_->path; }

PrefsStore::Impl& PrefsStore::impl() {
  if (!impl_->db) Open((fs::path(Paths::persistentDataPath()) / kFileName).string());
  return *impl_;
}

int PrefsStore::GetInt(std::string_view key, int def) {
  auto& v = impl().values;
  auto it = v.find(key);
  if (it == v.end()) return def;
  auto* i = std::get_if<std::int64_t>(&it->second);
  if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(*i);
}

float PrefsStore::GetFloat(std::string_view key, float def) {
  auto& v = impl().values;
  auto it = v.find(key);
  if (it == v.end()) return def;
  auto* d = std::get_if<double>(&it->second);
  // A stored double beyond the float range (another writer, a damaged file) is no float: the default, as for an
  // integer beyond int, rather than an infinity (or undefined behaviour) in the caller's arithmetic.
  if (!d || !(std::fabs(*d) <= std::numeric_limits<float>::max())) return def;
  return static_cast<float>(*d);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) {
  auto& v = impl().values;
  auto it = v.find(key);
  if (it == v.end()) return std::string(def);
  auto* s = std::get_if<std::string>(&it->second);
  return s ? *s : std::string(def);
}

void PrefsStore::SetInt(std::string_view key, int value) { impl().Store(key, std::int64_t{value}); }
void PrefsStore::SetFloat(std::string_view key, float value) { impl().Store(key, double{value}); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { impl().Store(key, std::string(value)); }

std::vector<PrefsEntry> PrefsStore::Entries() {
  std::vector<PrefsEntry> out;
  for (const auto& [key, value] : impl().values) {
    PrefsEntry e;
    e.key = key;
    if (auto* i = std::get_if<std::int64_t>(&value)) {
      e.intValue = *i;
    } else if (auto* d = std::get_if<double>(&value)) {
      e.type = PrefsEntry::Type::Float;
      e.floatValue = *d;
    } else {
      e.type = PrefsEntry::Type::Text;
      e.text = std::get<std::string>(value);
    }
    out.push_back(std::move(e));
  }
  return out;
}

bool PrefsStore::HasKey(std::string_view key) {
  auto& v = impl().values;
  return v.find(key) != v.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
  Impl& s = impl();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  const std::string name = it->first;
  s.values.erase(it);
  s.Write(*s.erase, &name, nullptr);
}

void PrefsStore::DeleteAll() {
  Impl& s = impl();
  s.values.clear();
  s.Write(*s.clear, nullptr, nullptr);
}

}  // namespace engine
