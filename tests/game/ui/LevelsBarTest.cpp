// The level bar of the real HUD over the forty shipped levels: passed and current bubbles, and the icons of the
// coming special, bonus and boss levels, also after the first pass.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/LevelsBarManager.h"
#include "tests/game/ui/HudTestWorld.h"

namespace {

struct Bar : HudTestWorld {
  LevelsBarManager* bar = nullptr;
  explicit Bar(int shown) {
    engine::Prefs::SetInt(PrefKeys::CurrentFakeLevel, shown);
    LoadGameScene();
    rt->Run(2);
    bar = engine::GameObject::FindObjectOfType<LevelsBarManager>();
  }
  std::string Text(int i) const { return bar->levelTexts[static_cast<size_t>(i)]->text; }
  engine::Image* Bubble(int i) const { return bar->levelBubbles[static_cast<size_t>(i)].get(); }
  bool Icon(const std::vector<engine::Ref<engine::GameObject>>& icons, int i) const {
    return icons[static_cast<size_t>(i)]->activeSelf();
  }
  bool Pulsing(int i) const { return engine::Tweens::IsTweening(Bubble(i)->transform()); }
};

TEST(LevelsBar, FirstLevelOfTheBarIsTheMultipleOfFiveBelow) {
  struct Case {
    int shown, first;
  };
  for (Case c : {Case{1, 0}, Case{5, 0}, Case{6, 5}, Case{10, 5}, Case{11, 10}})
    EXPECT_EQ(LevelsBarManager::FirstLevelOfBar(c.shown), c.first) << c.shown;
  // After the first pass slot 0 is skipped: level 11 (zero-based 10) plays the second template.
  EXPECT_EQ(LevelsBarManager::SlotOfLevel(9, 10), 9);
  EXPECT_EQ(LevelsBarManager::SlotOfLevel(10, 10), 1);
  EXPECT_EQ(LevelsBarManager::SlotOfLevel(12, 10), 3);
}

TEST(LevelsBar, ShownLevelFivePulsesTheLastBubbleAfterFourPassedOnes) {
  Bar w(5);
  ASSERT_NE(w.bar, nullptr);
  EXPECT_EQ(w.bar->GetCurrentLevelRange(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w.Text(i), std::to_string(i + 1));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w.Bubble(i)->color, w.bar->completedLevelColor) << i;
    EXPECT_FALSE(w.Pulsing(i));
  }
  EXPECT_EQ(w.Bubble(4)->color, w.bar->currentLevelColor);
  EXPECT_TRUE(w.Pulsing(4));
  // Level 4 (multiplier 4) is passed: no icon; level 5 (multiplier 5) is the current bonus level.
  EXPECT_FALSE(w.Icon(w.bar->specialLevelIcons, 3));
  EXPECT_TRUE(w.Icon(w.bar->bonusLevelIcons, 4));
}

TEST(LevelsBar, ShownLevelSixStartsANewBarWithNothingPassed) {
  Bar w(6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w.Text(i), std::to_string(i + 6));
  EXPECT_TRUE(w.Pulsing(0));
  EXPECT_EQ(w.Bubble(0)->color, w.bar->currentLevelColor);
  for (int i = 1; i < 5; ++i) {
    EXPECT_NE(w.Bubble(i)->color, w.bar->completedLevelColor) << i;
    EXPECT_FALSE(w.Pulsing(i));
  }
}

// Which bubbles carry which icon, for bars across the sequence. Levels 5, 15, 25 and 35 are bonus levels,
// 10, 20, 30 and 40 boss levels, 4 the special level; icons mark only the current and coming levels. After the
// forty templates slot 0 is skipped: level 41 plays slot 1, so 43 is the special level and 44 the bonus one.
TEST(LevelsBar, IconsMarkTheComingSpecialBonusAndBossLevels) {
  struct Case {
    int shown;
    const char* special;  // per bubble: 1 = icon shown
    const char* bonus;
    const char* boss;
  };
  const Case cases[] = {
      {1, "00010", "00001", "00000"},  {5, "00000", "00001", "00000"},  {6, "00000", "00000", "00001"},
      {11, "00000", "00001", "00000"}, {16, "00000", "00000", "00001"}, {20, "00000", "00000", "00001"},
      {21, "00000", "00001", "00000"}, {26, "00000", "00000", "00001"}, {31, "00000", "00001", "00000"},
      {36, "00000", "00000", "00001"}, {41, "00100", "00010", "00000"}, {46, "00000", "00000", "00010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("shown level " + std::to_string(c.shown));
    Bar w(c.shown);
    ASSERT_NE(w.bar, nullptr);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(w.Icon(w.bar->specialLevelIcons, i), c.special[i] == '1') << "special, bubble " << i;
      EXPECT_EQ(w.Icon(w.bar->bonusLevelIcons, i), c.bonus[i] == '1') << "bonus, bubble " << i;
      EXPECT_EQ(w.Icon(w.bar->bossLevelIcons, i), c.boss[i] == '1') << "boss, bubble " << i;
    }
  }
}

}  // namespace

// A stored level at the top of int (a tampered save) shows the bar without wrapping to negative numbers.
TEST(LevelsBar, AStoredLevelAtTheTopOfIntShowsNoNegativeNumbers) {
  Bar w(std::numeric_limits<int>::max());
  ASSERT_NE(w.bar, nullptr);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(w.Text(i).find('-'), std::string::npos) << w.Text(i);
    EXPECT_FALSE(w.Text(i).empty());
  }
  EXPECT_GE(LevelsBarManager::SlotOfLevel(std::numeric_limits<int>::max(), 10), 0);
  EXPECT_LT(LevelsBarManager::SlotOfLevel(std::numeric_limits<int>::max(), 10), 10);
}
