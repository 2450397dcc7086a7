/*
 * Checks where the data folder, the cache folder and the prefs file are placed. The tests steer
 * this with environment variables, Paths::SetDataDir and RuntimeOptions. The last two belong to a
 * Runtime, so blocks that start and end one show what carries over and what does not. Environment
 * variables belong to the whole process and are set through a guard that puts the old value back.
 */
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "tests/support/TempDir.h"

using engine::Paths;
using engine::Prefs;
using engine::Runtime;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and restores it.
struct ScopedEnv {
  // A null value removes the variable for the guard's lifetime.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may no longer hold the old text once
    // the variable is changed.
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // The optional tells a variable that was not set from one set to an empty value, so each returns
  // to its former state.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  // Only the pointer is kept, so the name must outlive the guard; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Paths, DataFolderFollowsXdgThenHome) {
  TempDir dir;
  // Points HOME at the temporary folder, so the fallback path is not created in the real home
  // folder.
  ScopedEnv home("HOME", dir.path.c_str());
  Runtime rt;
  {
    // setenv copies the text, so the temporary string behind c_str() may go at the end of this
    // statement.
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
    EXPECT_EQ(Paths::persistentDataPath(), dir / "xdg/inkbrawl");
    EXPECT_TRUE(fs::is_directory(dir / "xdg/inkbrawl"));
  }
  {
    // The XDG rules accept absolute paths only, so a relative one counts as not set and HOME
    // decides.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    // The same Runtime now gives another answer, so the folder follows the environment and is not
    // fixed by the first call.
    EXPECT_EQ(Paths::persistentDataPath(), dir / ".local/share/inkbrawl");
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Paths::persistentDataPath(), dir / ".local/share/inkbrawl");
  EXPECT_TRUE(fs::is_directory(dir / ".local/share/inkbrawl"));
}

// The override lives in the runtime: the next runtime starts from the default again.
TEST(Paths, OverrideBelongsToOneRuntime) {
  TempDir dir;
  ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
  {
    Runtime rt;
    // The slash at the end is dropped from the path reported.
    Paths::SetDataDir(dir / "custom/");
    EXPECT_EQ(Paths::persistentDataPath(), dir / "custom");
    EXPECT_TRUE(fs::is_directory(dir / "custom"));
    Paths::SetDataDir("");
    EXPECT_EQ(Paths::persistentDataPath(), dir / "xdg/inkbrawl");
    // Set again just before the Runtime ends, so the next block can show that it does not carry
    // over.
    Paths::SetDataDir(dir / "custom");
  }
  {
    Runtime rt;
    EXPECT_EQ(Paths::persistentDataPath(), dir / "xdg/inkbrawl");
  }
  engine::RuntimeOptions options;
  options.dataDir = dir / "from-options";
  Runtime rt(options);
  EXPECT_EQ(Paths::persistentDataPath(), dir / "from-options");
}

TEST(Paths, CacheFolderIsPerRunAndRemovedWithTheRuntime) {
  TempDir dir;
  ScopedEnv tmp("TMPDIR", dir.path.c_str());
  std::string first, second;
  {
    Runtime a;
    first = Paths::temporaryCachePath();
    EXPECT_EQ(Paths::temporaryCachePath(), first);
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(dir.path));
    EXPECT_TRUE(fs::is_directory(first));
    // With a file inside, the folder must be removed along with its contents. The file also shows
    // that the end of b leaves a's folder alone.
    WriteFile(first + "/Replay.gif", "GIF89a");
    {
      Runtime b;
      second = Paths::temporaryCachePath();
      // Both runtimes live in one process, so a name made from the process id alone would not keep
      // them apart.
      EXPECT_NE(second, first);
    }
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::exists(first + "/Replay.gif"));
  }
  EXPECT_FALSE(fs::exists(first));
}

// The facade reaches the current runtime's store, opened in that runtime's data folder.
TEST(Prefs, FacadeUsesTheRuntimesDataFolder) {
  TempDir dir;
  {
    Runtime rt;
    // The folder is chosen before the first Prefs call, and the store is then found there.
    Paths::SetDataDir(dir / "one");
    Prefs::SetInt("Coins", 30);
    Prefs::SetString("IsFirstSession", "NO");
    EXPECT_EQ(Prefs::store().path(), dir / "one/prefs.sqlite");
  }
  EXPECT_TRUE(fs::exists(dir / "one/prefs.sqlite"));
  {
    Runtime rt;
    Paths::SetDataDir(dir / "two");
    EXPECT_FALSE(Prefs::HasKey("Coins"));
  }
  {
    engine::RuntimeOptions options;
    options.dataDir = dir / "three";
    Runtime rt(options);
    Prefs::SetInt("Coins", 7);
    EXPECT_EQ(Prefs::store().path(), dir / "three/prefs.sqlite");
  }
  Runtime rt;
  Paths::SetDataDir(dir / "one");
  // 30 is the value from the first block; the 7 written in folder "three" has not touched it.
  EXPECT_EQ(Prefs::GetInt("Coins"), 30);
  EXPECT_EQ(Prefs::GetString("IsFirstSession", "YES"), "NO");
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("Coins"));
}

}  // namespace
