// The screen file: the shipped one names every control the screens need; a broken one is refused saying why.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/autopilot/ScreenConfig.h"
#include "tests/support/TempDir.h"

using autopilot::ScreenConfig;

namespace {

const std::string kScreens = INKBRAWL_SOURCE_DIR "/content/autopilot/screens.json";

// The control list comes from RequiredControls(), so a name added there is checked against the
// shipped file without a change here.
TEST(ScreenConfig, ShippedFileNamesEveryControlAndTactic) {
  std::string error;
  auto c = ScreenConfig::Load(kScreens, &error);
  ASSERT_TRUE(c) << error;
  for (const auto& name : ScreenConfig::RequiredControls()) EXPECT_FALSE(c->Paths(name).empty()) << name;
  EXPECT_EQ(c->coinsKey, "Coins");
  EXPECT_EQ(c->shownLevelKey, "Current Fake Level");
  EXPECT_EQ(c->slotKey, "Current Level");
  EXPECT_EQ(c->monsterLayer, "MainCharacter");
  EXPECT_EQ(c->enemyLayer, "Enemy");
  EXPECT_EQ(c->shapes.size(), 3u);
  EXPECT_FALSE(c->tactics.joystickAnchors.empty());
  EXPECT_GT(c->Timeout("fight"), c->Timeout("drawing"));
  // A screen with no timeout of its own falls back to 60 instead of failing.
  EXPECT_EQ(c->Timeout("no such screen"), 60.f);
}

// Each case changes one value in a fresh copy of the shipped file, so a refusal can only come from
// that change while the shipped file itself still loads.
TEST(ScreenConfig, BrokenFilesAreRefusedWithAReason) {
  auto shipped = nlohmann::json::parse(ReadFile(kScreens));
  struct Case {
    const char* pointer;  // the part of the shipped file replaced
    // null stands for "take the key out", not for a JSON null written in its place.
    nlohmann::json value;
    const char* reason;
  };
  const Case cases[] = {
      {"/controls/rigButton", nullptr, "controls/rigButton"},
      {"/controls/playButton", nlohmann::json::array(), "controls/playButton"},
      {"/prefs/coins", "", "\"coins\""},
      {"/monster/layer", 3, "\"layer\""},
      {"/tactics/standRange", "far", "standRange"},
      {"/tactics/joystickAnchors", {{0.5, 1.5}}, "joystickAnchors"},
      {"/tactics/resumeHealth", 0.1, "resumeHealth"},
      {"/timeouts/fight", -1, "timeouts/fight"},
      {"/popups", {"nothing"}, "popups/nothing"},
      {"/shapes", nlohmann::json::array(), "\"shapes\""},
  };
  for (const auto& c : cases) {
    nlohmann::json j = shipped;
    nlohmann::json::json_pointer ptr(c.pointer);
    // The parent object drops the pointer's last part: for /controls/rigButton, "rigButton" is
    // erased from /controls. Assigning null would leave the key present and test something else.
    if (c.value.is_null()) j[ptr.parent_pointer()].erase(ptr.back());
    else j[ptr] = c.value;
    std::string error;
    EXPECT_FALSE(ScreenConfig::Parse(j.dump(), &error)) << c.pointer;
    // Only part of the message is matched, so its wording may change as long as it still names the
    // place.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.pointer << " -> " << error;
  }
  std::string error;
  // Text that does not parse is refused through the return value and the error string too; no
  // exception may reach the caller.
  EXPECT_FALSE(ScreenConfig::Parse("{not json", &error));
  EXPECT_EQ(error, "not a JSON object");
}

}  // namespace
