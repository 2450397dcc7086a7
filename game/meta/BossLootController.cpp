/*
 * Runs the boss loot offer from the level loop's call to the end of the level. SetupAndShow
 * decides between coins, a weapon and nothing, and the answer arrives through the video or the
 * decline button. These paths all lead to CloseAndContinue, which acts once. shown_, lootingReward
 * and closed_ together decide which presses still count.
 */
#include "game/meta/BossLootController.h"

#include <charconv>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ShopItemKeys.h"
#include "game/common/Shown.h"
#include "game/flow/BossLevelView.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/fx/FxManager.h"
#include "game/meta/ItemCatalog.h"
#include "game/meta/LootButtonController.h"
#include "game/meta/VideoOffer.h"
#include "game/rewards/CurrencyManager.h"

ENGINE_DEFINE_COMPONENT(BossLootController) {
  f.Field("lootScreen", &BossLootController::lootScreen)
      .Field("itemIcon", &BossLootController::itemIcon)
      .Field("itemLabel", &BossLootController::itemLabel)
      .Field("getItButton", &BossLootController::getItButton)
      .Field("noThanksButton", &BossLootController::noThanksButton)
      .Field("lootButton", &BossLootController::lootButton)
      .Field("unlockingWeapon", &BossLootController::unlockingWeapon)
      .Field("lootQuantityText", &BossLootController::lootQuantityText)
      .Method("SetupAndShow", &BossLootController::SetupAndShow)
      .Method("OnGetItButtonPress", &BossLootController::OnGetItButtonPress)
      .Method("OnComeFromReward", &BossLootController::OnComeFromReward)
      .Method("OnNoThanksPress", &BossLootController::OnNoThanksPress)
      .Method("CloseAndContinue", &BossLootController::CloseAndContinue);
}

namespace {
// Sets each button below root, whatever its depth; a null root is ignored.
void SetButtonsInteractable(engine::GameObject* root, bool on) {
  if (!root) return;
  root->ForEachInHierarchy([on](engine::GameObject* go) {
    if (auto* b = go->GetComponent<engine::Button>()) b->interactable = on;
  });
}
}  // namespace

// The whole text must parse: "25" gives 25, while "25x", "+5", "-5" and a number too large for int
// give none. SetupAndShow then treats such text as the weapon case. "0" is still a coin loot, of
// zero coins.
std::optional<int> BossLootController::CoinLoot(std::string_view text) {
  int amount = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || amount < 0) return std::nullopt;
  return amount;
}

void BossLootController::Awake() {
  link_ = LevelLoopLinks::get().showBossLoot.Subscribe([this] { SetupAndShow(); });
}

void BossLootController::Start() {
  // The loot call may come before Start; hiding the screen then would close an offer already on
  // show.
  if (!shown_) SetShown(lootScreen, false);
}

void BossLootController::SetupAndShow() {
  if (shown_ || closed_) return;
  // The cast gives null both when there is no level and when it is not a boss level, so both end
  // up as empty loot and close at once.
  const auto* level = dynamic_cast<const BossLevelView*>(GameManager::Level());
  const std::string loot = level ? level->bossLoot : std::string();
  if (loot.empty()) return CloseAndContinue();
  if (const auto coins = CoinLoot(loot)) {
    lootIsMoney = true;
    if (lootQuantityText) lootQuantityText->text = "+" + std::to_string(*coins);
    if (lootButton) lootButton->totalMoney = *coins;
    engine::Debug::Log("Money Reward! " + std::to_string(*coins));
  } else {
    lootIsMoney = false;
    // Here the loot text only says that a weapon is meant; the one offered is unlockingWeapon.
    // With none set, or one already owned, the level ends without showing the screen.
    if (unlockingWeapon.empty() || !!ShopItemKeys::IsStoredUnlocked(unlockingWeapon)) return CloseAndContinue();
    ItemCatalog::Paint(unlockingWeapon, itemIcon.get(), itemLabel.get());
  }
  SetShown(lootButton ? lootButton->gameObject() : nullptr, lootIsMoney);
  SetShown(itemIcon ? itemIcon->gameObject() : nullptr, !lootIsMoney);
  SetShown(itemLabel ? itemLabel->gameObject() : nullptr, !lootIsMoney);
  // Set before the animation, so the buttons answer while the screen is still growing and a second
  // loot call changes nothing.
  shown_ = true;
  if (engine::GameObject* screen = lootScreen.get()) {
    screen->SetActive(true);
    screen->transform()->setLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(screen->transform(), 1.f, kShowSeconds).SetEase(engine::Ease::OutBack);
  }
}

void BossLootController::OnGetItButtonPress() {
  // lootingReward stays set while the video is pending, which blocks a second request and also the
  // decline button.
  if (!shown_ || closed_ || lootingReward) return;
  lootingReward = true;
  // The answer may come after this component is destroyed, so the callback tests the reference
  // before using it.
  engine::Ref<BossLootController> self(this);
  VideoOffer::Request([self](bool ok) {
    if (self) self->OnComeFromReward(ok);
  }, true);
}

void BossLootController::OnComeFromReward(bool success) {
  if (!success) {
    // A failed video reopens the choice: the player can ask again or decline. After a success the
    // flag stays set, so neither button acts again.
    lootingReward = false;
    return;
  }
  SetButtonsInteractable(lootScreen.get(), false);
  if (!lootIsMoney) {
    ShopItemKeys::UnlockItem(unlockingWeapon);
    return CloseAndContinue();
  }
  // The coins fly from the loot to the counter; the level then ends as won, with its own reward to claim.
  LootButtonController* button = lootButton.get();
  const int coins = button ? button->totalMoney : 0;
  if (button) button->DisableButton();
  engine::Ref<BossLootController> self(this);
  // The level must not end before the coins have been handed over, so closing is passed along as
  // the completion callback.
  auto done = [self] {
    if (self) self->CloseAndContinue();
  };
  // Exactly one route pays: with an FxManager the return skips the direct AddCoins below, and
  // without one the wallet is paid and the level ends immediately.
  if (FxManager* fx = FxManager::get()) return fx->ClaimCoins(button, done, coins, kCoinRadius, 1.f);
  if (CurrencyManager* wallet = CurrencyManager::get()) wallet->AddCoins(coins);
  done();
}

void BossLootController::OnNoThanksPress() {
  if (!shown_ || closed_ || lootingReward) return;
  if (!unlockingWeapon.empty())
    ShopItemKeys::MarkPassed(unlockingWeapon);
  else
    engine::Debug::Log("unlockingWeapon was null");
  CloseAndContinue();
}

void BossLootController::CloseAndContinue() {
  if (closed_) return;
  // Set before EndGame, so a call coming back here while the level ends returns at once.
  closed_ = true;
  SetShown(lootScreen, false);
  if (GameManager* gm = GameManager::get()) gm->EndGame(true);
}
