// The tutorials of the first levels in the real game: the finger tutorial near a level's point of interest on
// the first pass only, and the colour given on its level once, stored so that a reload gives nothing more.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/shop/ColorButton.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/DisplayTutorialAtLevel.h"
#include "game/ui/TutorialHelper.h"
#include "game/ui/UIManager.h"
#include "tests/scenario/AutoplayRun.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;

constexpr char kGiftColour[] = "Color_Cyan";

bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// The game started as the program starts it, at shown level `level` (the index repair places the slot).
struct GameWorld : HeadlessWorld {
  explicit GameWorld(int level) {
    engine::Prefs::SetInt(PrefKeys::CurrentFakeLevel, level);
    StartGame(*rt);
    ReachGameScene();
  }
  void ReachGameScene() {
    rt->RunUntil([&] { return rt->scenes().activeScene() && rt->scenes().activeScene()->buildIndex() == 1; }, 600,
                 1.f / 60.f);
  }
  static DisplayTutorialAtLevel* Gift() { return GameObject::FindObjectOfType<DisplayTutorialAtLevel>(); }
  static ColorButton* GiftButton() { return Gift() ? Gift()->GetComponent<ColorButton>() : nullptr; }
  static int StoredLock() { return engine::Prefs::GetInt(PrefKeys::IsItemLocked(kGiftColour), 1); }
};

TEST(ColourGift, GivenOnItsLevelOnceAndKeptAcrossAReload) {
  GameWorld w(3);
  ASSERT_NE(w.GiftButton(), nullptr);
  ASSERT_EQ(w.GiftButton()->itemName, kGiftColour);
  w.RunSeconds(0.5f, 1.f / 60.f);
  EXPECT_TRUE(w.Gift()->displayingTuto);
  EXPECT_TRUE(w.GiftButton()->IsItemLocked()) << "shaken first, given after";
  w.RunSeconds(1.5f, 1.f / 60.f);
  EXPECT_FALSE(w.GiftButton()->IsItemLocked());
  EXPECT_EQ(w.StoredLock(), 0);
  EXPECT_FALSE(Shown(w.GiftButton()->lockImage));
  EXPECT_TRUE(Shown(w.Gift()->giftNote));
  w.RunSeconds(2.5f, 1.f / 60.f);
  EXPECT_FALSE(Shown(w.Gift()->giftNote)) << "the note goes after a while";

  GameManager::get()->RestartGame();
  w.rt->Run(3);
  w.RunSeconds(2.5f, 1.f / 60.f);
  ASSERT_NE(w.GiftButton(), nullptr);
  EXPECT_FALSE(w.Gift()->displayingTuto) << "an unlocked colour gets no second gift";
  EXPECT_FALSE(w.GiftButton()->IsItemLocked());
  EXPECT_FALSE(Shown(w.Gift()->giftNote));
  EXPECT_EQ(w.StoredLock(), 0);
}

TEST(ColourGift, NoneOnOtherLevels) {
  for (int level : {1, 2, 4}) {
    SCOPED_TRACE("level " + std::to_string(level));
    GameWorld w(level);
    w.RunSeconds(2.5f, 1.f / 60.f);
    ASSERT_NE(w.Gift(), nullptr);
    EXPECT_FALSE(w.Gift()->displayingTuto);
    EXPECT_EQ(w.StoredLock(), 1);
  }
}

// The autopilot plays up to the fight; then the monster is set beside the level's point of interest.
TEST(FingerTutorial, NearAPointOfInterestOnTheFirstPassOnly) {
  // Level 2 on the first pass; with N templates, shown level N + 1 plays the same template (slot 1) on the
  // second pass.
  int templates = 0;
  for (const bool firstPass : {true, false}) {
    const int shownLevel = firstPass ? 2 : templates + 1;
    SCOPED_TRACE("shown level " + std::to_string(shownLevel));
    AutoplayRun run(1, 1, {}, shownLevel);
    auto playing = [] {
      const GameManager* gm = GameManager::get();
      const CharacterManager* cm = CharacterManager::get();
      return gm && cm && cm->currentGroundDefender && gm->currentState == GameState::Playing;
    };
    run.PlayUntil(playing, 60 * 60);
    ASSERT_TRUE(playing());
    GameManager* gm = GameManager::get();
    templates = static_cast<int>(gm->levels.size());
    ASSERT_EQ(gm->currentLevel()->gameObject()->name(), "Level02");
    ASSERT_EQ(gm->IsFirstLoop(), firstPass);
    auto* point = GameObject::FindObjectOfType<TutorialHelper>();
    ASSERT_NE(point, nullptr);
    UIManager* hud = UIManager::get();
    StickmanDefender* monster = CharacterManager::get()->currentGroundDefender.get();
    const engine::Vector3 beside = point->transform()->position() + engine::Vector3(1.5f, 0.f, -1.5f);
    // Without the autopilot's finger: the monster stays where it is set.
    bool everShown = false;
    for (int i = 0; i < 30; ++i) {
      monster->transform()->setPosition(beside);
      run.rt->Step(AutoplayRun::kDt);
      everShown = everShown || Shown(hud->fingerAnimation);
    }
    EXPECT_EQ(everShown, firstPass);
    EXPECT_EQ(Shown(hud->fingerTexTutorial), firstPass);
    if (!firstPass) continue;

    // Away from it the finger goes at once.
    monster->transform()->setPosition(point->transform()->position() + engine::Vector3(6.f, 0.f, -6.f));
    run.rt->Run(3, AutoplayRun::kDt);
    EXPECT_FALSE(Shown(hud->fingerAnimation));
    EXPECT_FALSE(Shown(hud->fingerTexTutorial)) << "the hint goes with the finger";

    // After the level's end it stays down, the monster beside the point or not.
    gm->EndGame(true);
    for (int i = 0; i < 90; ++i) {
      monster->transform()->setPosition(beside);
      run.rt->Step(AutoplayRun::kDt);
    }
    EXPECT_FALSE(Shown(hud->fingerAnimation));
    EXPECT_FALSE(Shown(hud->fingerTexTutorial)) << "the hint came back over the results";
  }
}

}  // namespace
