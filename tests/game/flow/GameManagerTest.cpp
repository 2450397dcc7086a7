/*
 * Checks how the level to play is chosen from three stored numbers, how it ends once, and how the
 * numbers move on afterwards. Most tests write the numbers to Prefs, load the game scene and
 * compare the stored values and the created level with what they expect. Loading reads the numbers
 * and may repair them, so they, and the mark that turns the repair off, must be written first.
 * What an ending sets off is observed through LevelLoopLinks subscriptions, the log and the
 * recorded haptics and analytics. Moves reload the scene at the end of a frame, so a step has to
 * follow before the new level is checked.
 */
#include "game/flow/GameManager.h"

#include <functional>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Version.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "game/base/SnippingTowerController.h"
#include "game/combat/CharacterManager.h"
#include "game/flow/BossLevelView.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/flow/LevelView.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"
#include "game/studio/PrefKeys.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

using engine::Prefs;

// The shown level counts from 1, the slot and the real index from 0, so level 5 of the first pass
// is stored as 5, 4, 4.
void StoreIndices(int shown, int slot, int real) {
  Prefs::SetInt(PrefKeys::CurrentFakeLevel, shown);
  Prefs::SetInt(PrefKeys::CurrentLevel, slot);
  Prefs::SetInt(PrefKeys::RealLevel, real);
}

// The repair already done for this build, so that the stored indices are used as they are.
void MarkRepaired() { Prefs::SetString(PrefKeys::LevelIndexPatched(engine::kApplicationVersion), "Yes"); }

struct StoredIndices {
  int shown, slot, real;
  bool operator==(const StoredIndices&) const = default;
};
// Missing keys read as 1/0/0, the same as a stored first level, so a test that must know whether a
// key was written has to ask HasKey.
StoredIndices Stored() {
  return {Prefs::GetInt(PrefKeys::CurrentFakeLevel, 1), Prefs::GetInt(PrefKeys::CurrentLevel, 0),
          Prefs::GetInt(PrefKeys::RealLevel, 0)};
}
std::ostream& operator<<(std::ostream& o, const StoredIndices& s) {
  return o << s.shown << "/" << s.slot << "/" << s.real;
}

// Looks the manager up at each call, since a reload replaces it, and gives an empty name when
// there is no manager or no level, so that a comparison fails instead of the test crashing.
std::string LevelName() {
  GameManager* gm = GameManager::get();
  return gm && gm->currentLevel() ? gm->currentLevel()->gameObject()->name() : "";
}

TEST(GameManagerRepair, MissingKeysGiveTheFirstLevelAndRunOncePerVersion) {
  FlowTestWorld w;
  engine::LogCapture log;
  Prefs::SetInt(PrefKeys::CurrentLevel, 7);
  Prefs::SetInt(PrefKeys::RealLevel, 4);

  EXPECT_TRUE(GameManager::RepairLevelIndices(10, "2.0"));
  EXPECT_TRUE(log.Contains("[BCHECK] OLD Indexes: 1 | R_7 | 4"));
  EXPECT_TRUE(log.Contains("[BCHECK] Fixed Indexes: 1 | R_0 | 0"));
  EXPECT_EQ(Stored(), (StoredIndices{1, 0, 0}));
  EXPECT_FALSE(Prefs::HasKey(PrefKeys::CurrentFakeLevel));  // the shown level is never written
  EXPECT_EQ(Prefs::GetString(PrefKeys::LevelIndexPatched("2.0"), "No"), "Yes");

  // Same version: nothing more, even when the indices are off.
  StoreIndices(11, 3, 3);
  log.Clear();
  EXPECT_FALSE(GameManager::RepairLevelIndices(10, "2.0"));
  EXPECT_EQ(log.entries().size(), 0u);
  EXPECT_EQ(Stored(), (StoredIndices{11, 3, 3}));

  // A new version repeats it and overwrites slot and real index with the replayed values.
  EXPECT_TRUE(GameManager::RepairLevelIndices(10, "2.1"));
  // With 10 levels, shown levels 1 to 10 take slots 0 to 9. A repeated pass leaves out slot 0,
  // which would have been real index 10, so shown level 11 lands on slot 1 with real index 11. The
  // stored 3 and 3 play no part in this.
  EXPECT_TRUE(log.Contains("[BCHECK] Fixed Indexes: 11 | R_1 | 11"));
  EXPECT_EQ(Stored(), (StoredIndices{11, 1, 11}));
}

TEST(GameManagerLoad, CreatesTheTemplateOfTheStoredIndices) {
  struct Case {
    StoredIndices stored;
    bool repaired;
    std::string level;
    StoredIndices after;  // indices stored once the level is loaded
    int loop;
  };
  // In the first pass over the 40 templates, slot and real index are both the shown level - 1. The
  // second pass leaves out slot 0, which would be real index 40, so shown 40 (slot 39, real 39) is
  // followed by shown 41 with slot 1 and real 41. In the same way shown 49 gives slot 49 - 40 = 9.
  const Case cases[] = {
      {{1, 0, 0}, false, "Level01", {1, 0, 0}, 0},   // empty store: the first template
      {{10, 0, 0}, false, "Level10", {10, 9, 9}, 0},   // repaired from the shown level
      {{11, 0, 0}, false, "Level11", {11, 10, 10}, 0},
      {{20, 0, 0}, false, "Level20", {20, 19, 19}, 0},
      {{22, 0, 0}, false, "BaseWall", {22, 21, 21}, 0},  // the base levels
      {{23, 0, 0}, false, "BaseBridge", {23, 22, 22}, 0},
      {{24, 0, 0}, false, "BaseTower", {24, 23, 23}, 0},
      {{30, 0, 0}, false, "Level30", {30, 29, 29}, 0},
      {{40, 0, 0}, false, "Level40", {40, 39, 39}, 0},  // the last template
      {{41, 0, 0}, false, "Level02", {41, 1, 41}, 1},  // slot 1 of the second pass
      {{49, 0, 0}, false, "Level10", {49, 9, 49}, 1},
      {{41, 40, 40}, true, "Level02", {41, 1, 41}, 1},  // slot 0 again after a pass: skipped
      {{5, 4, 4}, true, "Level05", {5, 4, 4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level + " from " + std::to_string(c.stored.shown));
    FlowTestWorld w;
    StoreIndices(c.stored.shown, c.stored.slot, c.stored.real);
    // Without the mark, loading runs the repair and works out slot and real index from the shown
    // level, which is how 10/0/0 becomes 10/9/9. With it, only the step past slot 0 still changes
    // them.
    if (c.repaired) MarkRepaired();
    w.LoadGameScene();
    GameManager* gm = GameManager::get();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(LevelName(), c.level);
    EXPECT_EQ(Stored(), c.after);
    EXPECT_EQ(gm->progress, (LevelProgress{c.after.shown, c.after.slot, c.after.real}));
    EXPECT_EQ(GameManager::ShownLevel(), c.after.shown);
    EXPECT_EQ(GameManager::LevelSlot(), c.after.slot);
    EXPECT_EQ(GameManager::Level(), gm->currentLevel());
    EXPECT_EQ(gm->levelLoop, c.loop);
    EXPECT_EQ(gm->IsFirstLoop(), c.loop == 0);
    EXPECT_EQ(gm->currentState, GameState::Menu);
  }
}

// A stored level of the wrong type or below its first value plays the first level, says which key is wrong,
// and leaves the stored value as it was (a later version may still read it).
TEST(GameManagerLoad, AStoredLevelThatCannotBeReadPlaysTheFirstLevelAndIsKept) {
  // Each case spoils one key in its own way. The bad values differ in type, so storing and
  // checking are functions, run once the world exists.
  struct Case {
    const char* key;
    std::function<void()> store;
    std::function<bool()> kept;
    const char* said;
  };
  const Case cases[] = {
      {PrefKeys::CurrentFakeLevel, [] { Prefs::SetString(PrefKeys::CurrentFakeLevel, "4"); },
       [] { return Prefs::GetString(PrefKeys::CurrentFakeLevel) == "4"; }, "not a whole number"},
      {PrefKeys::CurrentLevel, [] { Prefs::SetInt(PrefKeys::CurrentLevel, -3); },
       [] { return Prefs::GetInt(PrefKeys::CurrentLevel, 0) == -3; }, "-3"},
      {PrefKeys::RealLevel, [] { Prefs::SetFloat(PrefKeys::RealLevel, 4.5f); },
       [] { return Prefs::GetFloat(PrefKeys::RealLevel, 0.f) == 4.5f; }, "not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    FlowTestWorld w;
    // All three keys start out valid for level 4, so landing on Level01 is due to the one key
    // spoiled next. The repair is not marked as done, so the bad value has to survive that step
    // too.
    StoreIndices(4, 3, 3);
    c.store();
    engine::LogCapture log;
    w.LoadGameScene();
    EXPECT_EQ(LevelName(), "Level01");
    EXPECT_TRUE(log.ContainsPrefix(std::string("GameManager: the stored \"") + c.key + "\" is " + c.said));
    EXPECT_TRUE(c.kept()) << "the stored value is not overwritten";
  }
}

TEST(GameManagerLoad, WithoutALevelLoopTheLookupsReadTheStoredLevel) {
  FlowTestWorld w;
  StoreIndices(7, 6, 16);
  EXPECT_EQ(GameManager::get(), nullptr);
  EXPECT_EQ(GameManager::ShownLevel(), 7);
  EXPECT_EQ(GameManager::LevelSlot(), 6);
  EXPECT_EQ(GameManager::Level(), nullptr);
  EXPECT_FALSE(GameManager::IsBossLevel());
  Prefs::DeleteAll();
  EXPECT_EQ(GameManager::ShownLevel(), 1);
  EXPECT_EQ(GameManager::LevelSlot(), 0);
}

TEST(GameManagerEnd, EndsOnceAndShowsResultsAfterHalfASecondOfRealTime) {
  FlowTestWorld w;
  Prefs::SetInt(PrefKeys::InitialCurrencyAdded, 1);  // a returning player: no first-run grant on top
  Prefs::SetInt(PrefKeys::Coins, 37);
  w.LoadGameScene();
  engine::LogCapture log;
  auto& links = LevelLoopLinks::get();
  std::vector<bool> results, lost, celebrations;
  int kills = 0;
  auto s1 = links.showResults.Subscribe([&](bool win) { results.push_back(win); });
  auto s2 = links.setLostLastGame.Subscribe([&](bool l) { lost.push_back(l); });
  auto s3 = links.showCelebration.Subscribe([&](bool win) { celebrations.push_back(win); });
  auto s4 = links.killAllEnemies.Subscribe([&] { ++kills; });
  GameManager* gm = GameManager::get();
  engine::Time::setTimeScale(0.f);  // paused game time must not hold the results back

  // The first call decides: the loss stands, and the win right after it adds nothing to the log,
  // the events, the haptics or the analytics. The report goes out at once, while the results
  // follow 0.5 s later, checked at 0.4 and 0.6 s.
  gm->EndGame(false);
  gm->EndGame(true);
  EXPECT_TRUE(gm->gameEnded);
  EXPECT_EQ(gm->currentState, GameState::Results);
  EXPECT_TRUE(log.Contains("<b>[Velka Events] </b>Failed: Level_001_r0"));
  EXPECT_FALSE(log.ContainsPrefix("<b>[Velka Events] </b>Completed"));
  EXPECT_EQ(engine::Haptics::recorded(), std::vector<engine::HapticKind>{engine::HapticKind::Failure});
  EXPECT_EQ(lost, std::vector<bool>{true});
  EXPECT_EQ(celebrations, std::vector<bool>{false});
  EXPECT_EQ(kills, 0);
  // Reported once: a loss, the coin balance as the score, the slot as the level name.
  ASSERT_EQ(engine::Analytics::recorded().size(), 1u);
  const engine::AnalyticsEvent& e = engine::Analytics::recorded()[0];
  EXPECT_EQ(e.name, GameManager::kLevelFinishedEvent);
  ASSERT_TRUE(e.Find("win") && e.Find("score") && e.Find("level"));
  EXPECT_EQ(*e.Find("win"), engine::AnalyticsValue(false));
  EXPECT_EQ(*e.Find("score"), engine::AnalyticsValue(37));
  EXPECT_EQ(*e.Find("level"), engine::AnalyticsValue("0"));

  w.RunSeconds(0.4f);
  EXPECT_TRUE(results.empty());
  w.RunSeconds(0.2f);
  EXPECT_EQ(results, std::vector<bool>{false});
  w.RunSeconds(1.f);
  EXPECT_EQ(results.size(), 1u);
}

TEST(GameManagerEnd, AWinKillsTheEnemiesOnceEvenWhenThatEndsTheLevelAgain) {
  FlowTestWorld w;
  StoreIndices(42, 2, 42);
  MarkRepaired();
  w.LoadGameScene();
  engine::LogCapture log;
  auto& links = LevelLoopLinks::get();
  GameManager* gm = GameManager::get();
  int confetti = 0, results = 0;
  // The last enemy's death ends the level from inside the kill.
  auto s1 = links.killAllEnemies.Subscribe([&] { gm->EndGame(true); });
  auto s2 = links.fireFinalConfetti.Subscribe([&] { ++confetti; });
  // A win adds 1 and a loss 100, so a sum of 1 means one showing, and that it was a win.
  auto s3 = links.showResults.Subscribe([&](bool win) { results += win ? 1 : 100; });
  // The kill handler calls EndGame again while this call is still running, so the level has to be
  // marked as ended before the kill is announced; otherwise the two would call each other without
  // end.
  gm->EndGame(true);
  w.RunSeconds(1.f);
  // The number after r is the slot, 42 - 40 = 2, and not levelLoop, which is 1 in the second pass.
  EXPECT_EQ(log.Count("<b>[Velka Events] </b>Completed: Level_042_r2"), 1);
  EXPECT_EQ(engine::Haptics::recorded(), std::vector<engine::HapticKind>{engine::HapticKind::Success});
  EXPECT_EQ(confetti, 1);
  EXPECT_EQ(results, 1);
}

TEST(GameManagerEnd, ProgressLinesOnlyWhenAnalyticsEventsAreNotSent) {
  FlowTestWorld w;
  w.LoadGameScene();
  // The switch is set after loading, so it has to be read when the level ends and not once at the
  // start.
  ServicesManager::GameSettings().sendAnalyticsEvents = true;
  engine::LogCapture log;
  GameManager::get()->EndGame(true);
  EXPECT_FALSE(log.ContainsPrefix("<b>[Velka Events] </b>"));
}

TEST(GameManagerMoves, NextPreviousRestartAndWithoutRestart) {
  FlowTestWorld w;
  w.LoadGameScene();
  GameManager* gm = GameManager::get();
  gm->EndGame(true);
  gm->GoToNextLevel(false);
  EXPECT_EQ(Stored(), (StoredIndices{2, 1, 1}));
  w.rt->Step(0.02f);  // the reload happens at the end of the frame
  EXPECT_EQ(LevelName(), "Level02");
  // gm belonged to the scene that was just replaced, so from here on the manager is looked up anew
  // for each call.
  EXPECT_FALSE(GameManager::get()->gameEnded);

  // A lost level is replayed: restarting keeps the indices.
  GameManager::get()->EndGame(false);
  GameManager::get()->RestartGame();
  w.rt->Step(0.02f);
  EXPECT_EQ(Stored(), (StoredIndices{2, 1, 1}));
  EXPECT_EQ(LevelName(), "Level02");

  // Only the stored indices move on while the level in the scene stays. The next reload picks up
  // 3/2/2, which is why GoToNextLevel(true) then lands on Level03 without changing them.
  GameManager::get()->NextLevelWithoutRestart();
  EXPECT_EQ(Stored(), (StoredIndices{3, 2, 2}));
  w.rt->Step(0.02f);
  EXPECT_EQ(LevelName(), "Level02");  // no reload

  GameManager::get()->GoToNextLevel(true);  // reload without adding levels
  w.rt->Step(0.02f);
  EXPECT_EQ(LevelName(), "Level03");
  EXPECT_EQ(Stored(), (StoredIndices{3, 2, 2}));

  GameManager::get()->GoToPreviousLevel();
  w.rt->Step(0.02f);
  EXPECT_EQ(Stored(), (StoredIndices{2, 1, 1}));
  EXPECT_EQ(LevelName(), "Level02");
  // The first of the three calls reaches 1/0/0 and the other two have to leave it there.
  for (int i = 0; i < 3; ++i) {
    GameManager::get()->GoToPreviousLevel();
    w.rt->Step(0.02f);
  }
  EXPECT_EQ(Stored(), (StoredIndices{1, 0, 0}));  // never below the first level
  EXPECT_EQ(LevelName(), "Level01");
}

TEST(GameManagerMoves, AWinAtTheLargestLevelNumberKeepsIt) {
  FlowTestWorld w;
  // Shown level and real index are already at INT_MAX, where adding one would overflow a signed
  // int, which C++ leaves undefined. They stay put while the slot still moves on from 5 to 6.
  StoreIndices(INT_MAX, 5, INT_MAX);
  MarkRepaired();
  w.LoadGameScene();
  GameManager::get()->EndGame(true);
  GameManager::get()->NextLevelWithoutRestart();
  EXPECT_EQ(Stored(), (StoredIndices{INT_MAX, 6, INT_MAX}));
}

TEST(GameManagerLevels, XLimitAndCollidersFollowTheLevelKind) {
  struct Case {
    int shown;
    float xLimit;
    const char* colliders;  // the one group switched on
  };
  // The limit does not follow from the collider group: levels 2 and 4 both use Normal, with 2.68
  // and 1.71, while the boss level 10 has the same 2.68 as level 2.
  const Case cases[] = {{2, 2.68f, "Normal"}, {4, 1.71f, "Normal"}, {5, 1.14f, "Bonus"}, {10, 2.68f, "Boss"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    FlowTestWorld w;
    StoreIndices(c.shown, c.shown - 1, c.shown - 1);
    MarkRepaired();
    w.LoadGameScene();
    w.rt->Step(0.02f);  // Start
    EXPECT_FLOAT_EQ(GameManager::get()->CurrentXLimit(), c.xLimit);
    EXPECT_EQ(GameManager::IsBossLevel(), std::string(c.colliders) == "Boss");
    for (const char* group : {"Normal", "Bonus", "Boss"}) {
      engine::GameObject* root = engine::GameObject::Find("GlobalColliders");
      ASSERT_NE(root, nullptr);
      engine::Transform* t = root->transform()->Find(group);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->gameObject()->activeSelf(), std::string(group) == c.colliders) << group;
    }
  }
}

TEST(GameManagerLevels, BossLootKillsAtOnceAndShowsTheLootHalfASecondLater) {
  FlowTestWorld w;
  w.LoadGameScene();
  auto& links = LevelLoopLinks::get();
  int kills = 0, loot = 0;
  auto s1 = links.killAllEnemies.Subscribe([&] { ++kills; });
  auto s2 = links.showBossLoot.Subscribe([&] { ++loot; });
  GameManager::get()->TriggerBossLoot();
  EXPECT_EQ(kills, 1);
  w.RunSeconds(0.4f);
  EXPECT_EQ(loot, 0);
  w.RunSeconds(0.2f);
  EXPECT_EQ(loot, 1);
}

TEST(GameManagerLevels, BonusLevelRemembersThatItsMonsterWasSent) {
  FlowTestWorld w;
  StoreIndices(5, 4, 4);
  MarkRepaired();
  w.LoadGameScene();
  LevelView* level = GameManager::get()->currentLevel();
  ASSERT_TRUE(level->IsBonusLevel());
  level->OnCharacterSend();
  // The mark holds the shown level, 5, not the slot, 4.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::BonusLevelPlayed, 0), 5);

  GameManager::get()->GoToNextLevel(false);
  w.rt->Step(0.02f);
  GameManager::get()->currentLevel()->OnCharacterSend();  // a normal level leaves the mark alone
  EXPECT_EQ(Prefs::GetInt(PrefKeys::BonusLevelPlayed, 0), 5);
}

TEST(GameManagerLevels, WaterCollidersShrinkAndExpandOnce) {
  FlowTestWorld w;
  StoreIndices(6, 5, 5);  // the level with water
  MarkRepaired();
  w.LoadGameScene();
  w.rt->Step(0.02f);
  LevelView* level = GameManager::get()->currentLevel();
  ASSERT_EQ(level->waterColliders.size(), 1u);
  engine::Transform* water = level->waterColliders[0]->transform();
  const engine::Vector3 original = water->localScale();
  EXPECT_FLOAT_EQ(original.x, 6.f);

  level->ShrinkWaterColliders();
  // Short steps catch the change on its way: after 0.1 s the width lies between 6 and 0.3, and 0.2
  // s later it has arrived at 0.3. The depth along z has to stay as it was.
  w.RunSeconds(0.1f, 0.02f);
  float midway = water->localScale().x;
  EXPECT_LT(midway, 6.f);
  EXPECT_GT(midway, 0.3f);
  level->ShrinkWaterColliders();  // already shrunk: nothing new starts
  w.RunSeconds(0.2f, 0.02f);
  EXPECT_NEAR(water->localScale().x, 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(water->localScale().z, original.z);

  level->ExpandWaterColliders();
  w.RunSeconds(0.4f, 0.02f);
  EXPECT_NEAR(water->localScale().x, original.x, 1e-4f);
  EXPECT_FALSE(level->waterCollidersShrinked);
}

// Developer keys act in developer runs only.
TEST(GameManagerKeys, DeveloperKeysNeedDeveloperMode) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "dev" : "normal run");
    FlowTestWorld w(dev);
    w.LoadGameScene();
    engine::ScriptedInput keys;
    w.rt->input().AddSource(&keys);
    w.rt->Step(0.02f);  // the first frame only marks the start
    keys.KeyDown(engine::KeyCode::T);
    w.rt->Step(0.02f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), dev ? 4.f : 1.f);
    keys.KeyUp(engine::KeyCode::T);
    w.rt->Step(0.02f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    keys.Key(engine::KeyCode::W);  // steers forwards: never the win key, which would end a run that moves
    w.rt->Run(3, 0.02f);
    EXPECT_FALSE(GameManager::get()->gameEnded);
    keys.Key(engine::KeyCode::V);
    w.rt->Run(3, 0.02f);
    EXPECT_EQ(GameManager::get()->gameEnded, dev);
    keys.Key(engine::KeyCode::N);
    w.rt->Run(3, 0.02f);
    EXPECT_EQ(Stored(), dev ? (StoredIndices{2, 1, 1}) : (StoredIndices{1, 0, 0}));
    EXPECT_EQ(LevelName(), dev ? "Level02" : "Level01");
    // keys is declared after w and so destroyed before it; removing the source keeps the runtime
    // from being left with a pointer to a dead object.
    w.rt->input().RemoveSource(&keys);
  }
}

// P climbs the level's sniping tower from wherever the monster is, in developer runs only.
TEST(GameManagerKeys, PClimbsTheSnipingTowerInDeveloperRuns) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "dev" : "normal run");
    FlowTestWorld w(dev);
    // 24/23/23 is the level BaseTower. The repair, not marked as done here, works out the same
    // values from 24.
    engine::Prefs::SetInt(PrefKeys::CurrentFakeLevel, 24);
    engine::Prefs::SetInt(PrefKeys::CurrentLevel, 23);
    engine::Prefs::SetInt(PrefKeys::RealLevel, 23);
    w.LoadGameScene();
    w.RunSeconds(0.5f);
    ASSERT_EQ(LevelName(), "BaseTower");
    // The monster is sent and given a second before P is pressed, so the climb has to work from a
    // run under way. The normal run gets the same time and must not end up on the tower.
    CharacterManager::get()->SendCharacter(false);
    w.RunSeconds(1.f);
    engine::ScriptedInput keys;
    w.rt->input().AddSource(&keys);
    keys.Key(engine::KeyCode::P);
    w.RunSeconds(1.f);
    auto* tower = engine::GameObject::FindObjectOfType<SnippingTowerController>();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->onTower(), dev);
    w.rt->input().RemoveSource(&keys);
  }
}

}  // namespace
