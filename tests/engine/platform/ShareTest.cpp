/*
 * Checks which links and files the sharing calls hand to a desktop opener, and what they record or
 * log when they refuse. In the link and file tests a spy stands in for the real opener, so what
 * reached it can be compared with Share::recorded(). Those tests build a Runtime first and install
 * the spy afterwards, because the runtime's mode decides which opener is there to begin with. The
 * XdgOpener tests go around Share and launch a program directly; a small script writes its
 * arguments to a file that the test waits for.
 */
#include "engine/platform/Share.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/platform/XdgOpener.h"
#include "tests/support/TempDir.h"

using engine::LogCapture;
using engine::Runtime;
using engine::Share;
using engine::ShareRecord;
namespace fs = std::filesystem;

namespace {

// Share takes ownership of the spy, so the targets go into a vector that belongs to the test body
// and can still be read afterwards. That vector must outlive every Open call.
struct OpenerSpy : engine::DesktopOpener {
  std::vector<std::string>* opened;
  explicit OpenerSpy(std::vector<std::string>* o) : opened(o) {}
  bool Open(const std::string& target) override {
    opened->push_back(target);
    return true;
  }
};

struct UrlCase {
  const char* url;
  bool accepted;
};

class ShareUrl : public ::testing::TestWithParam<UrlCase> {};

// An accepted link must reach the opener once, unchanged, be recorded and log nothing. A refused
// one must reach neither the opener nor the record and leave only the log line.
TEST_P(ShareUrl, OnlyWebLinksAreOpened) {
  Runtime rt;
  std::vector<std::string> opened;
  Share::SetOpener(std::make_unique<OpenerSpy>(&opened));
  LogCapture log;
  EXPECT_EQ(Share::OpenUrl(GetParam().url), GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_EQ(opened, std::vector<std::string>{GetParam().url});
    ASSERT_EQ(Share::recorded().size(), 1u);
    EXPECT_EQ(Share::recorded()[0].kind, ShareRecord::Kind::Url);
    EXPECT_EQ(Share::recorded()[0].target, GetParam().url);
    EXPECT_TRUE(log.entries().empty());
  } else {
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Share::recorded().empty());
    EXPECT_TRUE(log.ContainsPrefix("Share: refused to open"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShareUrl,
                         ::testing::Values(UrlCase{"https://play.example.com/store/apps?id=com.x", true},
                                           UrlCase{"HTTP://example.com", true},
                                           UrlCase{"http://[::1]:8080/#top", true},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"--help", false},
                                           UrlCase{"https://", false},
                                           UrlCase{"https:///path", false},
                                           UrlCase{"https://a b.com", false},
                                           UrlCase{"https://a.com/\n--x", false},
                                           UrlCase{"https://a.com/$(reboot)`id`;ls", true},  // argv, not a shell
                                           UrlCase{"https://\xc3\xa9.com", false},
                                           UrlCase{"", false}));

TEST(Share, FilesMustExistAndAreHandedOverByAbsolutePath) {
  TempDir dir;
  WriteFile(dir / "Replay.gif", "GIF89a");
  Runtime rt;
  std::vector<std::string> opened;
  Share::SetOpener(std::make_unique<OpenerSpy>(&opened));
  LogCapture log;
  const fs::path saved = fs::current_path();
  // The relative path below only resolves from inside the temporary folder. The checks up to the
  // restore are EXPECT, not ASSERT, so a failure cannot leave later tests in a folder that is
  // about to be deleted.
  fs::current_path(dir.path);
  EXPECT_TRUE(Share::ShareFile("./Replay.gif", "image/gif", "Replay", "Sharing"));
  fs::current_path(saved);
  EXPECT_FALSE(Share::ShareFile(dir / "Missing.gif", "image/gif"));
  EXPECT_FALSE(Share::ShareFile(dir.path, "image/gif"));  // a folder
  EXPECT_FALSE(Share::ShareFile("", "image/gif"));
  EXPECT_EQ(log.Count("Share: refused to share \"" + dir / "Missing.gif" + "\": not an existing file"), 1);
  // Canonical form drops the "./" and resolves symlinks, so the comparison also holds where the
  // temporary folder is itself reached through a link.
  const std::string real = fs::canonical(dir / "Replay.gif").string();
  EXPECT_EQ(opened, std::vector<std::string>{real});
  ASSERT_EQ(Share::recorded().size(), 1u);
  const ShareRecord& r = Share::recorded()[0];
  EXPECT_EQ(r.kind, ShareRecord::Kind::File);
  EXPECT_EQ(r.target, real);
  EXPECT_EQ(r.mimeType, "image/gif");
  EXPECT_EQ(r.subject, "Replay");
  EXPECT_EQ(r.title, "Sharing");
}

// Headless (tests, the autopilot) nothing leaves the process; a windowed run uses the desktop opener.
TEST(Share, OpenerFollowsTheRuntimeMode) {
  Runtime headless;
  EXPECT_EQ(Share::opener(), nullptr);
  // Without an opener the call still succeeds and is recorded, which lets headless runs check
  // sharing.
  EXPECT_TRUE(Share::OpenUrl("https://example.com"));
  EXPECT_EQ(Share::recorded().size(), 1u);
  engine::RuntimeOptions o;
  o.headless = false;
  // Built while the headless runtime is still alive; Share must follow the newer one.
  Runtime windowed(o);
  EXPECT_NE(dynamic_cast<engine::XdgOpener*>(Share::opener()), nullptr);
  EXPECT_FALSE(Share::recording());
}

// The opener gets the target as one argument, untouched by any shell.
TEST(XdgOpener, PassesTheTargetAsOneArgument) {
  TempDir dir;
  const std::string script = dir / "fake-open", out = dir / "args";
  // printf repeats its format for each argument, so a single argument x gives "1|x|". The text
  // goes to a .tmp file that is then renamed, so the wait below never finds a half-written result.
  WriteFile(script, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + out + ".tmp\" && mv \"" + out + ".tmp\" \"" + out +
                        "\"\n");
  chmod(script.c_str(), 0755);
  // Spaces, quotes and command substitutions: a shell would split this or create the file "pwned".
  const std::string target = "https://a.com/$(touch " + dir / "pwned" + ")`id`;ls 'x' \"y\"";
  {
    engine::XdgOpener opener(script);
    ASSERT_TRUE(opener.Open(target));
    // Open may return before the script has finished, so wait up to 500 times 10 ms, about 5
    // seconds.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(ReadFile(out), "1|" + target + "|");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST(XdgOpener, MissingProgramIsAnErrorNotACrash) {
  TempDir dir;
  LogCapture log;
  engine::XdgOpener opener(dir / "no-such-opener");
  EXPECT_FALSE(opener.Open("https://example.com"));
  EXPECT_TRUE(log.ContainsPrefix("Share: cannot find " + dir / "no-such-opener"));
  // A bare name instead of a path must fail in the same way.
  engine::XdgOpener byName("inkbrawl-no-such-opener");
  EXPECT_FALSE(byName.Open("https://example.com"));
}

}  // namespace
