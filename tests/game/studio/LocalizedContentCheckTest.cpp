// Every visible text of the shipped content has a key of the texts table, in all eleven languages; the check
// itself flags a bare text, an unknown key, a prefab override that drops its key and an untranslated row.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "game/studio/DatabaseBuilder.h"
#include "game/studio/LocalizedContentCheck.h"
#include "tests/support/TempDir.h"

using ZelvoGames::LocalizedContentCheck;

// Runs the localization check at four levels: the whole shipped content folder, single strings,
// one parsed document, and a built texts database. Problems come back as lines of text, so an
// empty list means a pass, and the later tests compare exact wording and order. CheckDocument is
// given the set of known keys, while CheckTexts fills such a set from the database as it looks for
// faulty rows.
TEST(LocalizedContent, ShippedContentHasAKeyForEveryVisibleText) {
  const auto problems = LocalizedContentCheck::CheckContent(std::string(INKBRAWL_SOURCE_DIR) + "/content");
  // The problems are joined into one message so that a single failure lists them all.
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

// Digits, signs and icon glyphs need no translation. A single x beside a number is free as well
// ("x3", "3x"), but "xx3", "0s" and a lone "×" are not.
TEST(LocalizedContent, OnlyTextsWithoutWordsNeedNoKey) {
  const struct {
    const char* text;
    bool free;
  } cases[] = {{"", true},        {"0", true},      {"+20", true},       {"$200 - $200", true}, {"100%", true},
               {"x3", true},      {"3x", true},     {"?", true},         {"\xF3\xB0\x80\x8A", true},  // an icon glyph
               {"\xEF\x90\x8A", true}, {"LEVEL 1", false}, {"0s", false}, {"xx3", false},     {"ok", false},
               {"勝利", false},    {"Ура", false},   {"×", false}};
  for (const auto& c : cases) EXPECT_EQ(LocalizedContentCheck::IsLanguageFree(c.text), c.free) << c.text;
}

TEST(LocalizedContent, FlagsBareTextsUnknownKeysAndOverridesThatDropTheKey) {
  const std::set<std::string> keys{"PAUSED", "GOAL"};
  // Three of the seven texts are acceptable: "PAUSED" and "Win" carry keys from the set, and "12"
  // has no words. The other four each break the rule in their own way.
  const auto doc = nlohmann::json::parse(R"({
    "name": "Panel",
    "components": [{"type": "Text", "text": "PAUSED"}, {"type": "AutoLocalizedText", "localizedKey": "PAUSED"}],
    "children": [
      {"name": "Bare", "components": [{"type": "Text", "text": "Restart?"}]},
      {"name": "Typo", "components": [{"type": "Text", "text": "Go"}, {"type": "AutoLocalizedText", "localizedKey": "GAOL"}]},
      {"name": "NoKey", "components": [{"type": "Text", "text": "Go"}, {"type": "AutoLocalizedText"}]},
      {"name": "Count", "components": [{"type": "Text", "text": "12"}]},
      {"prefab": "prefabs/ui/Hud", "set": {
        "Goal/Text": {"components": [{"type": "Text", "text": "Build the wall!"}]},
        "Goal/Other": {"components": [{"type": "Text", "text": "Win"}, {"type": "AutoLocalizedText", "localizedKey": "GOAL"}]}
      }}
    ]
  })");
  const auto problems = LocalizedContentCheck::CheckDocument(doc, "prefabs/P.json", keys);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0], "prefabs/P.json: /children/0: the text \"Restart?\" has no AutoLocalizedText key");
  EXPECT_EQ(problems[1], "prefabs/P.json: /children/1: the key \"GAOL\" is not in the texts table");
  // An AutoLocalizedText component without a localizedKey is reported just like a missing
  // component.
  EXPECT_EQ(problems[2], "prefabs/P.json: /children/2: the text \"Go\" has no AutoLocalizedText key");
  // The path gives the child's index, then the override's own path: the prefab is the fifth child,
  // so index 4.
  EXPECT_EQ(problems[3], "prefabs/P.json: /children/4/set/Goal/Text: the text \"Build the wall!\" has no AutoLocalizedText key");
}

TEST(LocalizedContent, FlagsATextMissingInALanguageAndADuplicateKey) {
  TempDir tmp;
  std::string error;
  const std::string db = tmp / "texts.db";
  // A fresh copy is built in the temporary folder, so the edits below never touch the shipped
  // sources.
  ASSERT_TRUE(ZelvoGames::DatabaseBuilder::Build(std::string(INKBRAWL_SOURCE_DIR) + "/content/database", db, "1.0", error))
      << error;
  {
    // The inner block closes this connection before CheckTexts opens the same file.
    SQLite::Database file(db, SQLite::OPEN_READWRITE);
    // The order matters: the update blanks ru while there is one PAUSED row, and the insert then
    // adds a second with every language filled. The other way round, both rows would lose their ru
    // text.
    file.exec("UPDATE LocalizedText SET ru = '' WHERE \"key\" = 'PAUSED';"
              "INSERT INTO LocalizedText (\"key\", es, en, zhs, fr, de, ja, pt, ru, it, cat, zhh) VALUES "
              "('PAUSED', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a');");
  }
  std::set<std::string> keys;
  const auto problems = LocalizedContentCheck::CheckTexts(db, keys);
  EXPECT_EQ(problems, (std::vector<std::string>{"texts: \"PAUSED\" has no text in ru",
                                                "texts: the key \"PAUSED\" has two rows"}));
  // The set also has to receive the keys of rows without problems, since CheckDocument needs such
  // a set.
  EXPECT_TRUE(keys.count("TAP_TO_START"));
}
