/*
 * Checks that the SQLite-backed key-value store keeps its values through reopening, a killed
 * writer, a locked file and a damaged file. The usual pattern is to write through one store in an
 * inner block, let it close, and read through a second store on the same path, so what is read can
 * only come from disk. LogCapture is created before the store whose messages are checked, since
 * some are logged while opening. Further tests cover reads of the wrong type and paths that cannot
 * be used.
 */
#include "engine/platform/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/Database.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Debug.h"
#include "tests/support/TempDir.h"

using engine::LogCapture;
using engine::PrefsStore;
namespace fs = std::filesystem;

namespace {

// Lists the databases that were moved aside. SQLite's -wal and -shm side files are left out, so
// each database counts once.
std::vector<std::string> CorruptCopies(const TempDir& dir) {
  std::vector<std::string> found;
  for (auto& e : fs::directory_iterator(dir.path)) {
    std::string name = e.path().filename().string();
    // rfind with position 0 can match only at the start, which makes it a test for the prefix.
    if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      found.push_back(e.path().string());
  }
  return found;
}

TEST(PrefsStore, ValuesSurviveReopen) {
  TempDir dir;
  {
    PrefsStore s(dir / "prefs.sqlite");
    s.SetInt("Coins", 125);
    s.SetInt("Negative", -7);
    s.SetFloat("Volume", 0.25f);
    s.SetString("Current Level", "x");
    // Line break, two-byte UTF-8 character, quotes and SQL text must come back unchanged, which
    // fails if the value is pasted into a statement as it is.
    s.SetString("SavedMonster", std::string("{\"a\":1}\n\xc3\xa9 with 'quotes'; DROP TABLE prefs;--"));
    s.SetString("Empty", "");
  }
  PrefsStore s(dir / "prefs.sqlite");
  EXPECT_EQ(s.GetInt("Coins"), 125);
  EXPECT_EQ(s.GetInt("Negative"), -7);
  EXPECT_FLOAT_EQ(s.GetFloat("Volume"), 0.25f);
  EXPECT_EQ(s.GetString("Current Level"), "x");
  EXPECT_EQ(s.GetString("SavedMonster"), std::string("{\"a\":1}\n\xc3\xa9 with 'quotes'; DROP TABLE prefs;--"));
  EXPECT_TRUE(s.HasKey("Empty"));
  EXPECT_EQ(s.GetString("Empty", "default"), "");
  EXPECT_EQ(s.GetInt("Missing", 42), 42);
  EXPECT_EQ(s.GetString("Missing", "Nope"), "Nope");
}

TEST(PrefsStore, LastSetWinsAndOtherTypesReadAsDefault) {
  TempDir dir;
  {
    PrefsStore s(dir / "prefs.sqlite");
    s.SetInt("k", 5);
    // A key has one value whatever its type, so this replaces the number: GetInt("k", -1) then
    // gives -1 and not the old 5.
    s.SetString("k", "five");
    s.SetString("n", "5");
    s.SetFloat("f", 1.5f);
  }
  PrefsStore s(dir / "prefs.sqlite");
  EXPECT_EQ(s.GetString("k"), "five");
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetInt("n", -1), -1);  // a text is never parsed as a number
  // A stored 1.5 is not rounded to an integer; the default is returned.
  EXPECT_EQ(s.GetInt("f", -1), -1);
  EXPECT_EQ(s.GetString("f", "d"), "d");
  s.SetInt("k", 6);
  EXPECT_EQ(s.GetInt("k"), 6);
  EXPECT_EQ(s.GetString("k", "d"), "d");
}

// Values another writer left that no typed read may pass on: found by fuzzing the store's file.
TEST(PrefsStore, ForeignValuesReadAsDefaultAndAKeyTableWithoutItsConstraintKeepsTheLastWrite) {
  TempDir dir;
  {
    SQLite::Database db(dir / "prefs.sqlite", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE prefs (key, value)");  // no primary key: a write would add a second row
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38. 9e999 is too large
    // even for a double and SQLite stores it as infinity.
    db.exec("INSERT INTO prefs VALUES ('Coins', 10), ('Coins', 20), ('Huge', 1e300), ('Inf', 9e999)");
  }
  LogCapture log;
  {
    PrefsStore s(dir / "prefs.sqlite");
    EXPECT_EQ(s.GetInt("Coins"), 20) << "the later of two rows";
    EXPECT_EQ(s.GetFloat("Huge", -1.f), -1.f) << "beyond the float range: the default, not infinity";
    EXPECT_EQ(s.GetFloat("Inf", -1.f), -1.f);
    s.SetInt("Coins", 30);
  }
  EXPECT_TRUE(log.ContainsPrefix("Prefs: " + (dir / "prefs.sqlite") + " held keys more than once"));
  PrefsStore s(dir / "prefs.sqlite");
  EXPECT_EQ(s.GetInt("Coins"), 30) << "the write kept across the reopen (the oldest row came back before)";
}

TEST(PrefsStore, DeleteKeyAndDeleteAllPersist) {
  TempDir dir;
  {
    PrefsStore s(dir / "prefs.sqlite");
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetString("", "empty key");
    EXPECT_TRUE(s.HasKey("a"));
    s.DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing.
    s.DeleteKey("never set");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 9), 9);
  }
  {
    PrefsStore s(dir / "prefs.sqlite");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("b"), 2);
    EXPECT_EQ(s.GetString(""), "empty key");
    s.DeleteKey("");
    EXPECT_FALSE(s.HasKey(""));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    // Written after DeleteAll in the same session, so the clearing must reach the file before this
    // value does.
    s.SetInt("after", 3);
  }
  PrefsStore s(dir / "prefs.sqlite");
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_FALSE(s.HasKey(""));
  EXPECT_EQ(s.GetInt("after"), 3);
}

// A writer killed mid-stream leaves a store that opens cleanly and holds at least the last value it
// had committed when it was killed.
TEST(PrefsStore, KilledWriterKeepsCommittedValues) {
  TempDir dir;
  const std::string file = dir / "prefs.sqlite";
  // The child sends its loop number through this pipe after each pair of writes, which tells the
  // parent what must be on disk.
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  // The parent opens its own store only after the child is dead, because an SQLite connection must
  // not be carried across a fork.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(acks[0]);
    engine::Debug::sink().echoToStderr = false;
    PrefsStore s(file);
    for (int i = 1; i <= 200000; ++i) {
      s.SetInt("counter", i);
      s.SetString("text", "value " + std::to_string(i));
      // A write this small to a pipe is not split, so the parent reads whole numbers even if the
      // kill comes at a bad moment.
      if (write(acks[1], &i, sizeof i) != sizeof i) break;  // "i is committed"
    }
    // Ends the child without running the destructors and exit handlers it inherited from the test
    // process.
    _exit(0);
  }
  // The parent has to close its copy of the write end, or the read loop after the kill would wait
  // forever instead of seeing the end of the data.
  close(acks[1]);
  int committed = 0, v = 0;
  while (committed < 300 && read(acks[0], &v, sizeof v) == sizeof v) committed = v;
  // SIGKILL cannot be caught, so the child's store gets no chance to close or flush.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (read(acks[0], &v, sizeof v) == sizeof v) committed = v;  // acks written before the kill
  close(acks[0]);
  // If all 200000 rounds were done before the signal, the child would have exited normally and the
  // test would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
  ASSERT_GE(committed, 300);

  LogCapture log;
  PrefsStore s(file);
  EXPECT_TRUE(log.entries().empty());
  int counter = s.GetInt("counter", -1);
  // May be greater, since the child can be killed after a write but before its number is sent.
  EXPECT_GE(counter, committed);
  std::string text = s.GetString("text");
  // The kill may fall between the two writes of a round: with counter at 301 the text can still be
  // "value 300".
  EXPECT_TRUE(text == "value " + std::to_string(counter) || text == "value " + std::to_string(counter - 1)) << text;
  EXPECT_TRUE(CorruptCopies(dir).empty());
}

// While another writer holds the file, changes stay in memory with one logged error; the first write that
// works again also saves everything that failed, deletions included.
TEST(PrefsStore, FailedWritesAreSavedOnceTheFileWorksAgain) {
  TempDir dir;
  const std::string file = dir / "prefs.sqlite";
  LogCapture log;
  {
    PrefsStore s(file);
    s.SetInt("Kept", 1);
    s.SetInt("Removed", 1);
    {
      SQLite::Database other(file, SQLite::OPEN_READWRITE);
      other.exec("BEGIN IMMEDIATE");  // holds the write lock
      s.SetInt("Coins", 10);
      s.SetString("SavedMonster", "{}");
      s.DeleteKey("Removed");
      // The file does not have this value yet, so the read is answered from memory.
      EXPECT_EQ(s.GetInt("Coins"), 10);
      // Three changes failed, but only the first was logged.
      EXPECT_EQ(log.entries().size(), 1u);
      EXPECT_TRUE(log.ContainsPrefix("Prefs: could not save \"Coins\" to " + file));
      other.exec("ROLLBACK");
    }
    s.SetInt("After", 2);
    EXPECT_TRUE(log.Contains("Prefs: saving to " + file + " works again"));
  }
  PrefsStore s(file);
  EXPECT_EQ(s.GetInt("Coins"), 10);
  EXPECT_EQ(s.GetString("SavedMonster"), "{}");
  // If only set values were kept for the retry, the old 1 would still be in the file.
  EXPECT_FALSE(s.HasKey("Removed"));
  EXPECT_EQ(s.GetInt("Kept"), 1);
  EXPECT_EQ(s.GetInt("After"), 2);
}

TEST(PrefsStore, FailedDeleteAllIsRedoneOnceTheFileWorksAgain) {
  TempDir dir;
  const std::string file = dir / "prefs.sqlite";
  LogCapture log;
  {
    PrefsStore s(file);
    s.SetInt("Old", 1);
    {
      SQLite::Database other(file, SQLite::OPEN_READWRITE);
      other.exec("BEGIN IMMEDIATE");
      s.DeleteAll();
      // Set after the failed DeleteAll. The retry must clear first and save this value afterwards;
      // the other way round New would be lost, and without the clearing Old would come back.
      s.SetInt("New", 2);
      other.exec("ROLLBACK");
    }
    s.SetInt("Later", 3);
  }
  PrefsStore s(file);
  EXPECT_FALSE(s.HasKey("Old"));
  EXPECT_EQ(s.GetInt("New"), 2);
  EXPECT_EQ(s.GetInt("Later"), 3);
}

// A kind of damage: make leaves an unusable file at the path it is given, and name labels the test
// case.
struct Damage {
  const char* name;
  std::function<void(const std::string&)> make;
};

class PrefsStoreDamaged : public ::testing::TestWithParam<Damage> {};

// A damaged or foreign file is moved aside with a logged error and a fresh, working store replaces it.
TEST_P(PrefsStoreDamaged, IsMovedAsideAndReplaced) {
  TempDir dir;
  const std::string file = dir / "prefs.sqlite";
  GetParam().make(file);
  // Taken before a store sees the file, to compare with the copy that is moved aside.
  const std::string before = ReadFile(file);

  LogCapture log;
  {
    PrefsStore s(file);
    EXPECT_TRUE(s.isOpen());
    EXPECT_EQ(s.path(), file);
    EXPECT_TRUE(log.ContainsPrefix("Prefs: " + file + " is damaged")) << GetParam().name;
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, engine::LogType::Error);
    EXPECT_FALSE(s.HasKey("Coins"));
    s.SetInt("Coins", 3);
  }
  auto copies = CorruptCopies(dir);
  ASSERT_EQ(copies.size(), 1u);
  // Compared with == inside EXPECT_TRUE, so a mismatch does not print the whole binary content.
  EXPECT_TRUE(ReadFile(copies[0]) == before) << "the moved file is not the original";
  log.Clear();
  // A second opening without any message shows that the replacement is a sound store and is not
  // moved aside in turn.
  PrefsStore s(file);
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(s.GetInt("Coins"), 3);
}

// Begins with x where an SQLite file has its fixed header.
void Garbage(const std::string& file) { WriteFile(file, std::string(5000, 'x') + "not a database"); }

// This is a valid database and even has a table called prefs, so only its columns show that it is
// not the store's own.
void ForeignSchema(const std::string& file) {
  SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE prefs (name TEXT, amount INTEGER)");
  db.exec("INSERT INTO prefs VALUES ('Coins', 5)");
}

void DamagedPages(const std::string& file) {
  {
    // The block closes the store, so the bytes read below are those of a finished file.
    PrefsStore s(file);
    for (int i = 0; i < 2000; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
  }
  std::string bytes = ReadFile(file);
  // A failed ASSERT leaves only this function, not the test that called it.
  ASSERT_GT(bytes.size(), 40000u);
  // Overwrites every seventh byte but spares the first 8192 and the last 4096, so the header stays
  // valid and the damage lies in the pages behind it. The cast keeps the low byte: at 8199 the
  // product is 254169, which leaves 217.
  for (size_t i = 8192; i < bytes.size() - 4096; i += 7) bytes[i] = static_cast<char>(i * 31);
  WriteFile(file, bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreDamaged,
                         ::testing::Values(Damage{"garbage", Garbage}, Damage{"foreign schema", ForeignSchema},
                                           Damage{"damaged pages", DamagedPages}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "foreign schema" becomes "foreign_schema". The cast is
                           // needed because isalnum is undefined for negative char values.
                           std::string n = info.param.name;
                           for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

// SQLite takes an empty file for a new database: the store says so rather than start over in silence.
TEST(PrefsStore, AnEmptyFileIsReplacedWithALoggedError) {
  TempDir dir;
  const std::string file = dir / "prefs.sqlite";
  // Opening the stream is enough to create the file; nothing is written to it.
  std::ofstream(file).flush();
  ASSERT_EQ(fs::file_size(file), 0u);
  LogCapture log;
  PrefsStore s(file);
  EXPECT_TRUE(log.Contains("Prefs: " + file + " is empty (0 bytes); a fresh store is started in its place"));
  s.SetInt("Coins", 3);
  // A second store reads the value while s is still open, so SetInt has saved it without waiting
  // for the close.
  EXPECT_EQ(PrefsStore(file).GetInt("Coins"), 3);
}

// A path SQLite cannot open at all (here: a folder) is left untouched; the run keeps its prefs in memory.
TEST(PrefsStore, UnusablePathFallsBackToMemory) {
  TempDir dir;
  const std::string file = dir / "prefs.sqlite";
  fs::create_directory(file);
  LogCapture log;
  // Built without a path, so that the result of Open can be checked directly.
  PrefsStore s;
  EXPECT_FALSE(s.Open(file));
  EXPECT_TRUE(log.ContainsPrefix("Prefs: cannot save to " + file));
  EXPECT_TRUE(fs::is_directory(file));
  // The folder was not treated as a damaged store, so no copy was set aside.
  EXPECT_TRUE(CorruptCopies(dir).empty());
  s.SetInt("Coins", 4);
  EXPECT_EQ(s.GetInt("Coins"), 4);
}

}  // namespace
