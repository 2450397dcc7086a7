// Screen texts filled from the database in the player's language.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/studio/AutoLocalizedText.h"
#include "tests/game/studio/StudioFixture.h"

using namespace studio_test;
using ZelvoGames::AutoLocalizedText;

// Checks that a text component is filled from the database row its key names, in the language held
// by the user settings, with numbered placeholders replaced and optional upper-casing. SetUp needs
// its order: the runtime and database must exist before the component that reads them. The text
// starts as "before", so a test can tell an untouched text from a written one. The last test calls
// the static helpers directly and needs no fixture.
class AutoLocalizedTextTest : public StudioTest {
 protected:
  engine::Text* text = nullptr;
  AutoLocalizedText* localized = nullptr;

  void SetUp() override {
    Start("1.0");
    MakeDb("1.0");
    engine::GameObject* go = engine::GameObject::Create("Title");
    text = go->AddComponent<engine::Text>();
    text->text = "before";
    localized = go->AddComponent<AutoLocalizedText>();
  }
};

TEST_F(AutoLocalizedTextTest, FormatsAndUpperCasesInThePlayersLanguage) {
  localized->isUppercase = true;
  localized->localizedKey = "LEVEL_TITLE";
  localized->Format({"12"});
  EXPECT_EQ(text->text, "LEVEL 12");

  ZelvoGames::DbManager::get()->userSettings()->setLanguage("ru");
  // Refresh takes no arguments, so the expected 12 shows that it reuses the ones given to Format.
  localized->Refresh();
  EXPECT_EQ(text->text, "УРОВЕНЬ 12");
}

TEST_F(AutoLocalizedTextTest, EmptyArgumentsShowTheTextUnformatted) {
  localized->localizedKey = "LEVEL_TITLE";
  localized->Format({});
  EXPECT_EQ(text->text, "Level {0}");
}

TEST_F(AutoLocalizedTextTest, AKeyWithNoRowLogsAndLeavesTheTextAlone) {
  engine::LogCapture log;
  localized->SetLocalizedKey("NO_SUCH_KEY");
  EXPECT_TRUE(log.Contains("There is no LocalizedText with the key NO_SUCH_KEY"));
  EXPECT_EQ(text->text, "before");
}

TEST_F(AutoLocalizedTextTest, StartRefreshesFromTheConfiguredKey) {
  localized->localizedKey = "TAP_TO_START";
  rt->Step(1.f / 60);
  EXPECT_EQ(text->text, "Tap to start");
}

TEST(AutoLocalizedTextFormat, PlaceholdersAndUpperCase) {
  // An index beyond the arguments stays as written: with two arguments, {2} has no value.
  EXPECT_EQ(AutoLocalizedText::FormatText("{0} of {1}, {2}", {"a", "b"}), "a of b, {2}");
  EXPECT_EQ(AutoLocalizedText::FormatText("{x} {", {"a"}), "{x} {");
  // Accented letters take several bytes in UTF-8, so upper-casing byte by byte would miss them.
  EXPECT_EQ(AutoLocalizedText::ToUpper("¡victoria! été ñ"), "¡VICTORIA! ÉTÉ Ñ");
  EXPECT_EQ(AutoLocalizedText::ToUpper("第{0}关"), "第{0}关");
}
