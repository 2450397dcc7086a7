/*
 * Lays out a row of five level bubbles once, at Start. Build takes the first level of the block
 * from GetCurrentLevelRange, which also sets currentRealLevel, and then compares each bubble's
 * zero-based level with it to choose icons, number and colour. Level templates come from the
 * GameManager's list through SlotOfLevel, as level numbers can run past the end of that list.
 */
#include "game/ui/LevelsBarManager.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/BossLevelView.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelNumbering.h"
#include "game/flow/LevelView.h"
#include "game/common/SaturatingInt.h"

ENGINE_DEFINE_COMPONENT(LevelsBarManager) {
  f.Field("completedLevelColor", &LevelsBarManager::completedLevelColor)
      .Field("currentLevelColor", &LevelsBarManager::currentLevelColor)
      .Field("levelTexts", &LevelsBarManager::levelTexts)
      .Field("levelBubbles", &LevelsBarManager::levelBubbles)
      .Field("specialLevelIcons", &LevelsBarManager::specialLevelIcons)
      .Field("bonusLevelIcons", &LevelsBarManager::bonusLevelIcons)
      .Field("bossLevelIcons", &LevelsBarManager::bossLevelIcons);
}

namespace {
// Gives null for an index outside the list as well as for an empty reference, so content may fill
// in fewer than five entries.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}
}  // namespace

void LevelsBarManager::Start() { Build(); }

// Integer division drops the remainder: shown level 7 is zero-based 6, and 6 / 5 * 5 = 5, so the
// bar reads 6 to 10. Shown levels of 1 or less give 0.
int LevelsBarManager::FirstLevelOfBar(int shownLevel) {
  const int zeroBased = shownLevel > 1 ? shownLevel - 1 : 0;
  return zeroBased / kBubbles * kBubbles;
}

int LevelsBarManager::SlotOfLevel(int level, int count) {
  if (count <= 0) return 0;
  // Shown level a + 1 is a advances from the first level; the level loop's numbering replays them.
  return LevelNumbering::Replay(saturating::Add(level, 1), count).slot;
}

// Must run before currentRealLevel is read, since it is what sets it; the result is the start of
// the block, not the current level.
int LevelsBarManager::GetCurrentLevelRange() {
  const int shown = GameManager::ShownLevel();
  currentRealLevel = shown - 1;
  return FirstLevelOfBar(shown);
}

void LevelsBarManager::Build() {
  const int first = GetCurrentLevelRange();
  GameManager* gm = GameManager::get();
  const int count = gm ? static_cast<int>(gm->levels.size()) : 0;
  for (int i = 0; i < kBubbles; ++i) {
    const int a = saturating::Add(first, i);
    // Levels already passed get no icons. A count above 0 also proves gm is not null, and it is
    // needed because SlotOfLevel answers 0 for an empty list, which has no slot 0.
    if (a >= currentRealLevel && count > 0) {
      const LevelView* level = gm->levels[static_cast<size_t>(SlotOfLevel(a, count))].get();
      // An empty list entry gets multiplier 0, which matches neither icon, and the boss cast of a
      // null pointer is null too.
      const int multiplier = level ? level->levelRewardMultiplier : 0;
      if (multiplier == kBonusMultiplier)
        if (auto* icon = At(bonusLevelIcons, i)) icon->SetActive(true);
      if (multiplier == kSpecialMultiplier)
        if (auto* icon = At(specialLevelIcons, i)) icon->SetActive(true);
      // The boss levels end each ten: the player sees them coming on the bar, as bonus levels are.
      if (dynamic_cast<const BossLevelView*>(level))
        if (auto* icon = At(bossLevelIcons, i)) icon->SetActive(true);
    }
    // The text is one-based while a is zero-based. It is set before the bubble check, so a missing
    // image doesn't cost the number.
    if (auto* text = At(levelTexts, i)) text->text = std::to_string(saturating::Add(a, 1));
    engine::Image* bubble = At(levelBubbles, i);
    if (!bubble) continue;
    if (a < currentRealLevel) bubble->color = completedLevelColor;
    // The current bubble swings between its own scale and 1.03 without end: -1 loops forever, and
    // Yoyo plays every second loop backwards. Later levels keep the colour they have in the
    // content.
    if (a == currentRealLevel) {
      engine::Tweens::Scale(bubble->transform(), kPulseScale, kPulseSeconds)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetEase(engine::Ease::InOutQuad);
      bubble->color = currentLevelColor;
    }
  }
}
