// The HUD's, effects' and ads' content files load as the game loads them, and the game scene carries the HUD.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentValidator.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/fx/FxManager.h"
#include "game/rewards/CurrencyManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/HudTestWorld.h"

namespace {

// Validates the HUD, effects and ads files one by one, then loads the game scene and reads what
// the HUD shows. Both tests create a HudTestWorld first.
TEST(HudContent, EveryHudEffectAndAdsFileValidates) {
  HudTestWorld w;
  int files = 0;
  for (const char* dir : {"prefabs/ui", "prefabs/fx", "prefabs/ads"}) {
    for (const auto& e : std::filesystem::directory_iterator(kHudContentDir + "/" + dir)) {
      // The path is given relative to the content folder, the same form as the scene and resource
      // names below.
      const std::string rel = std::string(dir) + "/" + e.path().filename().string();
      auto r = engine::ContentValidator::ValidateFile(rel);
      EXPECT_TRUE(r.ok) << r.error;
      ++files;
    }
  }
  // Without this lower bound, empty folders would let the loop pass with nothing checked.
  EXPECT_GE(files, 14);
  for (const char* file : {"scenes/Game.json", "resources/ServicesManager.json"}) {
    auto r = engine::ContentValidator::ValidateFile(file);
    EXPECT_TRUE(r.ok) << r.error;
  }
}

TEST(HudContent, GameSceneShowsTheLevelTitleAndTheStoredBalance) {
  HudTestWorld w;
  w.LoadGameScene();
  // The labels are read after two frames, not straight after loading.
  w.rt->Run(2);
  UIManager* hud = UIManager::get();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->levelText);
  EXPECT_EQ(hud->levelText->text, "LEVEL 1");
  ASSERT_NE(CurrencyManager::get(), nullptr);
  ASSERT_NE(FxManager::get(), nullptr);
  // The label is compared with the manager's own balance, so the check does not depend on the
  // starting amount.
  EXPECT_EQ(CurrencyManager::get()->currencyText->text, std::to_string(CurrencyManager::get()->currentCoins()));
}

}  // namespace
