// Fuzzes the preference store's file reading and typed reads: the input is either the bytes of a prefs.sqlite
// file or a list of rows (keys, values of any SQLite type, odd table shapes) written into one. The store must
// open whatever it finds, read each key as its stored type or give the caller's default, and keep a new value
// across a reopen.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/platform/PrefsStore.h"
#include "fuzz/FuzzBytes.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process's own, in memory where the machine has /dev/shm: the store syncs every write.
const fs::path& Folder() {
  static const fs::path dir = [] {
    engine::Debug::sink().echoToStderr = false;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("inkbrawl-fuzz-prefs-" + std::to_string(getpid()));
  }();
  return dir;
}

const char* const kKeys[] = {"Coins", "Current Level", "Current Fake Level", "Real Level", "SavedMonster", "k", ""};

std::string Key(FuzzBytes& in) {
  const size_t k = in.Pick(std::size(kKeys) + 1);
  return k < std::size(kKeys) ? kKeys[k] : in.Text(12);
}

using Stored = std::variant<std::monostate, std::int64_t, double, std::string>;  // monostate: NULL or a blob

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  std::error_code ec;
  static const bool made = fs::create_directories(Folder(), ec);
  (void)made;
  // What the last input left (its file, journals, a file moved aside) goes; the folder stays.
  for (const auto& e : fs::directory_iterator(Folder(), ec)) fs::remove(e.path(), ec);
  const std::string file = (Folder() / engine::PrefsStore::kFileName).string();

  const uint8_t mode = in.Byte();
  const bool reopen = mode & 0x80;
  std::map<std::string, Stored> rows;  // what a well-formed table holds, key by key
  bool exact = false;                  // rows says exactly what the store must read
  if ((mode & 3) == 0) {
    std::ofstream(file, std::ios::binary) << in.Rest();
  } else {
    try {
      SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      // The file is only made here: no journal, no syncs, one transaction.
      db.exec("PRAGMA journal_mode=OFF");
      db.exec("PRAGMA synchronous=OFF");
      db.exec("BEGIN");
      const int shape = mode & 3;
      if (shape == 1) db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
      else if (shape == 2) db.exec("CREATE TABLE prefs (key, value)");
      else db.exec("CREATE TABLE prefs (name TEXT, value INTEGER)");
      exact = shape == 1;
      const size_t n = in.Pick(9);
      SQLite::Statement put(db, shape == 3 ? "INSERT INTO prefs VALUES (?1, ?2)"
                                           : "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
      for (size_t i = 0; i < n; ++i) {
        const std::string key = Key(in);
        put.bind(1, key);
        Stored v;
        switch (in.Pick(6)) {
          case 0: put.bind(2); break;
          case 1: { const std::int64_t x = static_cast<int8_t>(in.Byte()); put.bind(2, x); v = x; break; }
          case 2: { const auto x = in.Raw<std::int64_t>(); put.bind(2, x); v = x; break; }
          case 3: { const auto x = in.Raw<double>(); put.bind(2, x); v = std::isnan(x) ? Stored{} : Stored{x}; break; }
          case 4: { const std::string s = in.Text(16); put.bind(2, s); v = s; break; }
          default: { const std::string s = in.Text(8); put.bind(2, s.data(), static_cast<int>(s.size())); break; }
        }
        put.exec();
        put.reset();
        put.clearBindings();
        rows[key] = v;
      }
      db.exec("COMMIT");
    } catch (const SQLite::Exception&) {
      exact = false;
    }
  }

  engine::PrefsStore store;
  store.Open(file);
  FUZZ_CHECK(store.isOpen());
  const int di = 7031;
  const float df = 7031.5f;
  const std::string ds = "\x01" "default";
  for (const auto& [key, v] : rows) {
    const int i = store.GetInt(key, di);
    const float f = store.GetFloat(key, df);
    const std::string s = store.GetString(key, ds);
    FUZZ_CHECK(std::isfinite(f));
    if (!exact) continue;
    if (const auto* x = std::get_if<std::int64_t>(&v)) {
      const bool fits = *x >= std::numeric_limits<int>::min() && *x <= std::numeric_limits<int>::max();
      FUZZ_CHECK(i == (fits ? static_cast<int>(*x) : di));
      FUZZ_CHECK(f == df && s == ds);
    } else if (const auto* x = std::get_if<double>(&v)) {
      FUZZ_CHECK(i == di && s == ds);
      FUZZ_CHECK(std::fabs(*x) <= std::numeric_limits<float>::max() ? f == static_cast<float>(*x) : f == df);
    } else if (const auto* x = std::get_if<std::string>(&v)) {
      FUZZ_CHECK(i == di && f == df && s == *x);
    } else {
      FUZZ_CHECK(i == di && f == df && s == ds);
    }
  }
  if (reopen) {
    store.SetInt("fuzz.probe", 41);
    store.SetString("Coins", "text");
    store.Close();
    engine::PrefsStore again(file);
    FUZZ_CHECK(again.GetInt("fuzz.probe", 0) == 41);
    FUZZ_CHECK(again.GetString("Coins") == "text");
  }
  return 0;
}
