// Coins won in levels buy a colour on the drawing screen's strip through taps, and the next strokes are drawn in it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/studio/PrefKeys.h"
#include "tests/scenario/AutoplayRun.h"

namespace {

using engine::Prefs;

TEST(ShopScenario, CoinsEarnedInLevelsBuyAColourThatIsThenDrawable) {
  constexpr char kItem[] = "Color_Pink";
  AutoplayRun run(4);
  int coinsBeforeBuying = -1;
  int levelsBeforeBuying = -1;
  engine::Color bought;
  auto drawnInIt = [&] {
    DrawManager* dm = DrawManager::get();
    if (Prefs::GetInt(PrefKeys::IsItemLocked(kItem), 1) == 1) {
      coinsBeforeBuying = Prefs::GetInt(PrefKeys::Coins);
      levelsBeforeBuying = static_cast<int>(run.pilot->levels().size());
      return false;
    }
    if (!dm || !dm->bodyMakingContainer) return false;
    engine::Transform* pink = dm->gameObject()->transform()->Find("Canvas/Zone/ColorsPalette/Content/Pink");
    if (!pink) return false;
    bought = pink->gameObject()->GetComponent<engine::Image>()->color;
    for (auto* part : dm->bodyMakingContainer->GetComponentsInChildren<MonsterBodyPart>(true))
      if (part->assignedColor == bought) return true;
    return false;
  };
  run.PlayUntil(drawnInIt, 60 * 60 * 25);
  ASSERT_FALSE(run.pilot->stuck()) << run.pilot->Report().dump(1);
  ASSERT_EQ(Prefs::GetInt(PrefKeys::IsItemLocked(kItem), 1), 0) << run.pilot->Report().dump(1);
  EXPECT_TRUE(drawnInIt());
  // The price came from level rewards: the first-run coins alone do not cover it.
  EXPECT_GE(levelsBeforeBuying, 1);
  EXPECT_GE(coinsBeforeBuying, 100);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins), coinsBeforeBuying - 100);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::BlockNotification(kItem)), 1);
  const auto shop = run.pilot->Report()["shop"];
  EXPECT_EQ(shop["coinsSpent"], 100);
  EXPECT_EQ(shop["itemsUnlocked"], 1);
}

}  // namespace
