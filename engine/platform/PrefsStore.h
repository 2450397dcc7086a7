// The key-value preference store: integers, floats and texts on an SQLite file, every change committed at once.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

struct PrefsEntry {
  enum class Type { Int, Float, Text };
  std::string key;
  Type type = Type::Int;
  std::int64_t intValue = 0;
  double floatValue = 0;
  std::string text;
};

// API
//   bool        Open(path)                 open or create the store; a broken file is moved aside, never fatal
//   void        Close()
//   bool        isOpen() const
//   std::string path() const               the file in use (":memory:" after a failed fallback)
//   int         GetInt(key, def = 0)       def when absent or not an integer within int
//   float       GetFloat(key, def = 0)     def when absent or not a finite number within float
//   std::string GetString(key, def = "")   def when absent or not a text
//   void        SetInt / SetFloat / SetString(key, value)   replaces whatever the key held, of any type
//   bool        HasKey(key)
//   void        DeleteKey(key)
//   void        DeleteAll()
//   std::vector<PrefsEntry> Entries()      every value held, in key order (copying a store's state)
//   bool        TrySavingAgain()           a file that could not be written at Open is tried now (writes try it
//                                          every few seconds by themselves); true once it holds the run's values
//
// A key holds one value of one type: the last Set wins, and reading it as another type gives the default
// (SetString("a", "5") then GetInt("a", 0) is 0). Reads come from an in-memory copy loaded at open; every
// write goes straight to the file in its own synced transaction (WAL journal), so a value is kept once its
// Set returns, whatever happens to the process or the machine afterwards. A write that fails (file locked by
// another writer, disk full) is logged once, the value still serves this run, and it is saved with the next
// write that works. One process owns the file: changes made by another process after Open
// are not seen until the next Open. A file that cannot be opened for writing (read-only or full folder) is
// read without writing beside it, the run plays on in memory with one logged error, and writes try the file
// again every few seconds; no empty store is left behind.
//
// Made with no path (as a runtime service), the store opens <Paths::persistentDataPath()>/prefs.sqlite on
// first use.
class PrefsStore : public Service {
 public:
  int priority() const override { return 0; }  // no frame hooks
  PrefsStore();
  explicit PrefsStore(const std::string& path);  // opens at once
  ~PrefsStore() override;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  bool Open(const std::string& path);  // false when the file could not be used and an in-memory store serves
  void Close();
  bool TrySavingAgain();
  bool isOpen() const;
  std::string path() const;

  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::vector<PrefsEntry> Entries();

  static constexpr const char* kFileName = "prefs.sqlite";

 private:
  struct Impl;
  Impl& impl();  // opens the default file on first use
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
