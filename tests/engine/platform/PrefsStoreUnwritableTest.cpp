// A preference store whose folder cannot be written: read-only (an immutable folder), full (a small tmpfs) or a
// file where the folder should be. The player sees the saved progress, one plain error, no leftover files, and
// the store saves again once the folder can be written. Read-only and full need root (chattr, mount): skipped
// without it.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/platform/PrefsStore.h"
#include "tests/support/TempDir.h"

using engine::LogCapture;
using engine::LogType;
using engine::PrefsStore;
namespace fs = std::filesystem;

namespace {

int Errors(const LogCapture& log) {
  int n = 0;
  for (const auto& e : log.entries()) n += e.type == LogType::Error;
  return n;
}

void Save(const std::string& file, int coins, int level) {
  PrefsStore s(file);
  s.SetInt("Coins", coins);
  s.SetInt("Current Level", level);
}

bool Immutable(const fs::path& folder, bool on) {
  const std::string cmd = std::string("chattr ") + (on ? "+i " : "-i ") + folder.string() + " 2>/dev/null";
  return std::system(cmd.c_str()) == 0;
}

// A folder the store cannot write in (chattr +i), undone at the end.
struct ReadOnlyFolder {
  fs::path path;
  bool ok = false;
  explicit ReadOnlyFolder(fs::path p) : path(std::move(p)) { ok = Immutable(path, true); }
  ~ReadOnlyFolder() {
    if (ok) Immutable(path, false);
  }
};

TEST(PrefsStoreUnwritable, AReadOnlyFolderShowsTheSavedProgressAndSavesOnceItCanBeWritten) {
  TempDir dir;
  const fs::path folder = dir / "data";
  fs::create_directories(folder);
  const std::string file = (folder / "prefs.sqlite").string();
  Save(file, 245, 4);
  for (const char* side : {"-wal", "-shm"}) fs::remove(file + side);
  {
    ReadOnlyFolder ro(folder);
    if (!ro.ok) GTEST_SKIP() << "chattr +i is not permitted here";
    LogCapture log;
    PrefsStore s;
    EXPECT_FALSE(s.Open(file));
    EXPECT_EQ(s.GetInt("Coins"), 245) << "the saved progress is what the player sees";
    EXPECT_EQ(s.GetInt("Current Level"), 4);
    EXPECT_EQ(Errors(log), 1);
    EXPECT_TRUE(log.ContainsPrefix("Prefs: cannot save to " + file));
    EXPECT_NE(log.entries().back().text.find("the saved progress is read"), std::string::npos);
    s.SetInt("Coins", 300);
    EXPECT_EQ(s.GetInt("Coins"), 300);
    EXPECT_EQ(Errors(log), 1) << "said once";
    for (const auto& e : fs::directory_iterator(folder))
      EXPECT_EQ(e.path().filename(), "prefs.sqlite") << "nothing written beside it";
    EXPECT_FALSE(s.TrySavingAgain()) << "still read-only";
    {
      PrefsStore disk(file);  // what the disk holds meanwhile: untouched
      EXPECT_EQ(disk.GetInt("Coins"), 245);
    }
    // Writable again: the next try saves everything the run holds.
    ASSERT_TRUE(Immutable(folder, false));
    ro.ok = false;
    EXPECT_TRUE(s.TrySavingAgain());
    EXPECT_TRUE(log.Contains("Prefs: saving to " + file + " works again"));
    s.SetInt("Keys", 2);
  }
  PrefsStore s(file);
  EXPECT_EQ(s.GetInt("Coins"), 300);
  EXPECT_EQ(s.GetInt("Current Level"), 4);
  EXPECT_EQ(s.GetInt("Keys"), 2);
}

TEST(PrefsStoreUnwritable, AFileWhereTheFolderShouldBeIsOneClearErrorAndTheRunPlaysOn) {
  TempDir dir;
  const fs::path blocker = dir / "data";
  std::ofstream(blocker) << "not a folder";
  const std::string file = (blocker / "prefs.sqlite").string();
  LogCapture log;
  PrefsStore s;
  EXPECT_FALSE(s.Open(file));
  EXPECT_EQ(Errors(log), 1);
  EXPECT_TRUE(log.ContainsPrefix("Prefs: cannot save to " + file));
  s.SetInt("Coins", 5);
  EXPECT_EQ(s.GetInt("Coins"), 5);
  EXPECT_EQ(Errors(log), 1);
  EXPECT_TRUE(fs::is_regular_file(blocker)) << "the file in the way is left alone";
}

TEST(PrefsStoreUnwritable, AFullDiskLeavesNoEmptyStoreBehind) {
  TempDir dir;
  const fs::path mnt = dir / "small";
  fs::create_directories(mnt);
  if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=12k") != 0) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  struct Unmount {
    fs::path p;
    ~Unmount() { umount(p.c_str()); }
  } unmount{mnt};
  // Fill it.
  {
    std::ofstream fill(mnt / "fill", std::ios::binary);
    std::string block(1024, 'x');
    for (int i = 0; i < 64 && fill; ++i) fill << block;
  }
  const std::string file = (mnt / "prefs.sqlite").string();
  LogCapture log;
  PrefsStore s;
  EXPECT_FALSE(s.Open(file));
  EXPECT_EQ(Errors(log), 1);
  EXPECT_FALSE(fs::exists(file)) << "no 0-byte store that would read as a first run";
  for (const char* side : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(file + side)) << side;
  s.SetInt("Coins", 7);
  EXPECT_EQ(s.GetInt("Coins"), 7);
}

}  // namespace
