// The player's language: the system locale on the first start, the stored setting afterwards, and one Set()
// that re-applies every label; texts missing in a language read English.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "game/studio/AutoLocalizedText.h"
#include "game/studio/Language.h"
#include "tests/game/studio/StudioFixture.h"

using namespace studio_test;
using ZelvoGames::AutoLocalizedText;
using ZelvoGames::Language;

// The two table tests here pin how a locale string becomes a language code and which environment
// value is used. The fixture tests after them run a real database with labels: each calls Start()
// to build the shipped file, then MakeDb(), and only then adds labels or changes the language. The
// outcome is read from up to three places: Language::Current(), the text of a label, and the
// UserSettings row in the working file. The last test has no database object, so Show() can only
// use its fallback text.
TEST(LanguageLocale, LocaleValuesMapToTheElevenCodes) {
  const struct {
    // Region, encoding and @ modifier do not change the result except for Chinese, where region or
    // script picks the code: zh_SG and bare zh give zhs, zh_HK and zh-Hant give zhh. Case is
    // ignored, so DE_de.utf8 gives de. The whole language part has to match: "english" gives ""
    // although it begins with en.
    const char* locale;
    const char* code;  // "" when no language of ours
  } cases[] = {
      {"en_US.UTF-8", "en"}, {"en_GB", "en"},        {"es_ES.UTF-8", "es"}, {"es_MX", "es"},
      {"fr_CA.UTF-8", "fr"}, {"de_DE.UTF-8", "de"},  {"de_AT@euro", "de"},  {"it_IT", "it"},
      {"pt_BR.UTF-8", "pt"}, {"pt_PT", "pt"},        {"ru_RU.KOI8-R", "ru"}, {"ja_JP.eucJP", "ja"},
      {"zh_CN.UTF-8", "zhs"}, {"zh_SG", "zhs"},      {"zh", "zhs"},         {"zh_TW.UTF-8", "zhh"},
      {"zh_HK", "zhh"},      {"zh-Hant", "zhh"},     {"ca_ES.UTF-8", "cat"}, {"ca_ES@valencia", "cat"},
      {"DE_de.utf8", "de"},  {"C", ""},              {"POSIX", ""},         {"C.UTF-8", ""},
      {"nl_NL.UTF-8", ""},   {"", ""},               {"cs_CZ", ""},         {"english", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Language::FromLocale(c.locale), c.code) << c.locale;
}

// The three values are passed in as arguments, so these cases leave the process environment alone.
// FromLocale answers "" when nothing matches, whereas FromEnvironment turns that into "en", so its
// caller gets a usable code.
TEST(LanguageLocale, TheFirstSetVariableDecidesAsInTheCLibrary) {
  const struct {
    const char *lcAll, *lcMessages, *lang;
    const char* code;
  } cases[] = {
      {"ja_JP.UTF-8", "de_DE", "fr_FR", "ja"},  // LC_ALL overrides everything
      {nullptr, "de_DE", "fr_FR", "de"},        // then LC_MESSAGES
      {"", "", "ru_RU.UTF-8", "ru"},            // empty counts as unset
      {"C", "de_DE", "fr_FR", "en"},            // a set variable with no language of ours: English, not the next
      {nullptr, nullptr, nullptr, "en"},
      {nullptr, nullptr, "sv_SE", "en"},
  };
  // Null values are printed as "-" because streaming a null const char* is undefined behaviour.
  for (const auto& c : cases)
    EXPECT_EQ(Language::FromEnvironment(c.lcAll, c.lcMessages, c.lang), c.code)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

class LanguageTest : public StudioTest {
 protected:
  // Filled by each test from MakeDb(), after Start() has built the shipped file and the runtime.
  ZelvoGames::DbManager* db = nullptr;
  // The key also names the object. Key and arguments are in place before SetActive(), so a label
  // made with active = false is already complete when it is switched off.
  engine::Text* Label(const char* key, bool active = true, std::vector<std::string> args = {}) {
    engine::GameObject* go = engine::GameObject::Create(key);
    auto* text = go->AddComponent<engine::Text>();
    auto* localized = go->AddComponent<AutoLocalizedText>();
    localized->localizedKey = key;
    localized->args = std::move(args);
    go->SetActive(active);
    return text;
  }
  // Reads through a connection of its own, so it sees what has reached the file and not what the
  // game holds in memory.
  std::string Stored() { return Text(workingPath(), "SELECT language FROM UserSettings"); }
};

TEST_F(LanguageTest, SetStoresTheCodeAndReappliesEveryLabelAtOnce) {
  Start();
  db = MakeDb();
  engine::Text* title = Label("LEVEL_TITLE", true, {"3"});
  engine::Text* hidden = Label("TAP_TO_START", false);
  // One frame lets the new labels translate themselves; no language change has happened yet that
  // would do it.
  rt->Step(1.f / 60);
  EXPECT_EQ(title->text, "Level 3");
  EXPECT_EQ(Language::Current(), "en") << "an empty stored language reads English";

  std::vector<std::string> heard;
  // The handler writes into `heard`, which is declared first and therefore destroyed after the
  // subscription.
  engine::Subscription sub = Language::Changed().Subscribe([&](const std::string& code) { heard.push_back(code); });
  ASSERT_TRUE(Language::Set("de"));
  EXPECT_EQ(title->text, "Level 3");  // German writes it the same way
  EXPECT_EQ(hidden->text, "Tippen zum Starten") << "inactive labels are re-applied too";
  ASSERT_TRUE(Language::Set("ja"));
  EXPECT_EQ(title->text, "レベル3");
  ASSERT_TRUE(Language::Set("ja"));  // no change, no signal
  EXPECT_EQ(heard, (std::vector<std::string>{"de", "ja"}));
  EXPECT_EQ(Language::Current(), "ja");
  EXPECT_EQ(Stored(), "ja") << "written through at once";
}

TEST_F(LanguageTest, AnUnknownCodeIsRefusedAndChangesNothing) {
  Start();
  db = MakeDb();
  engine::Text* title = Label("TAP_TO_START");
  ASSERT_TRUE(Language::Set("fr"));
  engine::LogCapture log;
  // Set() takes only the exact codes: "FR" fails on its case, and "zh" fails although FromLocale
  // accepts it as a locale, because the codes for Chinese are zhs and zhh.
  for (const char* bad : {"xx", "", "FR", "english", "zh"}) EXPECT_FALSE(Language::Set(bad)) << bad;
  EXPECT_TRUE(log.Contains("Unknown language code \"xx\""));
  EXPECT_EQ(Language::Current(), "fr");
  EXPECT_EQ(title->text, "Touchez pour jouer");
  EXPECT_EQ(Stored(), "fr");
}

TEST_F(LanguageTest, TheFirstStartFollowsTheSystemAndLaterStartsKeepTheSetting) {
  Start();
  db = MakeDb();
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  // The stored language is still empty here, so the system locale is taken and written to the row.
  Language::FollowSystemOnFirstStart();
  EXPECT_EQ(Stored(), "ru");
  Language::Set("it");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  Language::FollowSystemOnFirstStart();  // the player's choice stands
  // The environment belongs to the whole process; setting C here keeps the German value from
  // reaching tests that run later.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(Stored(), "it");
  EXPECT_EQ(Language::Current(), "it");
}

TEST_F(LanguageTest, ATextMissingInALanguageReadsEnglish) {
  Start();
  // Has to stand between Start(), which builds the file that is copied, and MakeDb(), whose
  // start-up check runs on waking.
  PrepareWorking(
      "INSERT INTO LocalizedText (\"key\", en, de, ja) VALUES ('HALF_DONE', 'Only English', '', 'ニホンゴ');"
      "UPDATE UserSettings SET language = 'de';");
  db = MakeDb();
  engine::Text* half = Label("HALF_DONE");
  // A marker that differs from every expected text, so the next check proves that the label was
  // written.
  half->text = "before";
  rt->Step(1.f / 60);
  EXPECT_EQ(half->text, "Only English") << "an empty German column falls back to English";
  Language::Set("ja");
  EXPECT_EQ(half->text, "ニホンゴ");
  Exec(workingPath(), "UPDATE UserSettings SET language = 'klingon'");
  // Writing to the record goes round Language::Set(), which would refuse this code, so Current()
  // and Localize() both meet a language without a column and must answer in English.
  ZelvoGames::DbManager::get()->userSettings()->setLanguage("klingon");  // a language with no column
  EXPECT_EQ(Language::Current(), "en");
  EXPECT_EQ(db->Localize("HALF_DONE"), "Only English");
}

TEST_F(LanguageTest, CodeSetLabelsKeepTheirKeyAndFollowALanguageChange) {
  Start();
  db = MakeDb();
  engine::GameObject* go = engine::GameObject::Create("Wave");
  auto* text = go->AddComponent<engine::Text>();
  // The object has only a Text and no AutoLocalizedText added by hand, yet the label must follow
  // the later Set().
  AutoLocalizedText::Show(text, "WAVE_N", {"2"}, "WAVE {0}");
  EXPECT_EQ(text->text, "Wave 2");
  Language::Set("ru");
  EXPECT_EQ(text->text, "Волна 2") << "the key and arguments stay with the label";
  AutoLocalizedText::Show(text, "NO_SUCH_KEY", {"2"}, "WAVE {0}");
  EXPECT_EQ(text->text, "WAVE 2") << "a key without a row shows the fallback, not a stale text";
}

TEST(AutoLocalizedTextShow, WithoutADatabaseTheFallbackIsShownFormattedAndCased) {
  TempDir tmp;
  engine::Runtime rt(engine::RuntimeOptions{.headless = true, .seed = 1, .dataDir = tmp / "data"});
  rt.MakeCurrent();
  engine::GameObject* go = engine::GameObject::Create("Wave");
  auto* text = go->AddComponent<engine::Text>();
  // Show() has to respect the component that is already there: "Wave {0}" is filled to "Wave 2"
  // and then cased to "WAVE 2".
  go->AddComponent<AutoLocalizedText>()->isUppercase = true;
  AutoLocalizedText::Show(text, "WAVE_N", {"2"}, "Wave {0}");
  EXPECT_EQ(text->text, "WAVE 2");
  AutoLocalizedText::Show(text, "", {}, "");
  EXPECT_EQ(text->text, "") << "an empty key blanks the label";
}
