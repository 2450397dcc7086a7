/*
 * Runs the chest screen: it loads a prize row, lays out the chests and trades keys for prizes. A
 * tap goes through OpenChest, which spends the key at once, then a shake, then AfterChestShake,
 * which gives the prize and stores the key count. When the keys run out it offers a video for
 * more, with a close button following, or a continue button if the chests are all opened. Prefs
 * carry the row index and the key count between screens, and callbacks hold references because the
 * scene may end first.
 */
#include "game/meta/ChestSystemUltimate.h"

#include <algorithm>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/ShopItemKeys.h"
#include "game/common/Shown.h"
#include "game/fx/FxManager.h"
#include "game/meta/ChestItemUltimate.h"
#include "game/meta/ItemCatalog.h"
#include "game/meta/VideoOffer.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/RewardedButtonLook.h"
#include "game/studio/DbManager.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/UIManager.h"
#include "game/fx/SoundCues.h"
#include "game/studio/AutoLocalizedText.h"

ENGINE_DEFINE_COMPONENT(ChestSystemUltimate) {
  f.Field("chestScreen", &ChestSystemUltimate::chestScreen)
      .Field("currentKeysText", &ChestSystemUltimate::currentKeysText)
      .Field("chestGridTransform", &ChestSystemUltimate::chestGridTransform)
      .Field("chestPrefab", &ChestSystemUltimate::chestPrefab)
      .Field("rvButton", &ChestSystemUltimate::rvButton)
      .Field("noThanksButton", &ChestSystemUltimate::noThanksButton)
      .Field("closePanelAlternativePosition", &ChestSystemUltimate::closePanelAlternativePosition)
      .Field("keysPanel", &ChestSystemUltimate::keysPanel)
      .Field("keyImages", &ChestSystemUltimate::keyImages)
      .Field("targetLockedColor", &ChestSystemUltimate::targetLockedColor)
      .Field("targetOriginalColor", &ChestSystemUltimate::targetOriginalColor)
      .Field("continueColor", &ChestSystemUltimate::continueColor)
      .Field("bestPrizeIcon", &ChestSystemUltimate::bestPrizeIcon)
      .Field("bestPrizeQuantityText", &ChestSystemUltimate::bestPrizeQuantityText)
      .Field("bestPrizeLabel", &ChestSystemUltimate::bestPrizeLabel)
      .Field("bestPrizeTexture", &ChestSystemUltimate::bestPrizeTexture)
      .Field("newColorIndicator", &ChestSystemUltimate::newColorIndicator)
      .Field("previewPanel", &ChestSystemUltimate::previewPanel)
      .Field("previewImage", &ChestSystemUltimate::previewImage)
      .Field("previewCoins", &ChestSystemUltimate::previewCoins)
      .Field("debugOpenAtStart", &ChestSystemUltimate::debugOpenAtStart)
      .Field("gridColumns", &ChestSystemUltimate::gridColumns)
      .Field("cellSize", &ChestSystemUltimate::cellSize)
      .Field("apparitionCurve", &ChestSystemUltimate::apparitionCurve)
      .Field("apparitionTime", &ChestSystemUltimate::apparitionTime)
      .Field("duplicatePrizeCoins", &ChestSystemUltimate::duplicatePrizeCoins)
      .Method("OnGetMoreKeysPress", &ChestSystemUltimate::OnGetMoreKeysPress)
      .Method("OnGetKeysSuccess", &ChestSystemUltimate::OnGetKeysSuccess)
      .Method("ClosePanel", &ChestSystemUltimate::ClosePanel);
}

using engine::GameObject;
using engine::Prefs;
using engine::Vector3;

namespace {
constexpr float kPopSeconds = 0.3f;
constexpr float kCloseDelaySeconds = 1.f;

// Pops an object from zero to full size. An earlier tween on the same transform is killed first,
// or the two would both write its scale. A null object gives an empty tween.
engine::Tween Grow(GameObject* go, float seconds, engine::Ease ease) {
  if (!go) return {};
  go->SetActive(true);
  engine::Tweens::Kill(go->transform());
  go->transform()->setLocalScale(Vector3::zero());
  return engine::Tweens::Scale(go->transform(), 1.f, seconds).SetEase(ease);
}
}  // namespace

void ChestSystemUltimate::Start() {
  // OpenPanel may already have run before Start; hiding the screen then would lose it.
  if (!chestsOpened) SetShown(chestScreen, false);
  engine::Ref<ChestSystemUltimate> self(this);
  // The HUD gets a function rather than a pointer to this screen. It returns false when the screen
  // is gone or refuses to open, and onClose will then not be called.
  if (UIManager* hud = UIManager::get())
    hud->openChestPanel = [self](std::function<void()> onClose) { return self && self->OpenPanel(std::move(onClose)); };
  if (debugOpenAtStart) OpenPanel(nullptr);
}

void ChestSystemUltimate::OnDestroy() {
  // The scene ends with the screen opened: the next screen uses the next row, however it was left.
  if (chestsOpened) Prefs::SetInt(PrefKeys::ChestIndex, chestIndex + 1);
}

// ------------------------------------------------------------------ opening the screen

bool ChestSystemUltimate::OpenPanel(std::function<void()> onClose) {
  if (chestsOpened) return false;
  // The row advances with every screen, with or without the ad SDK.
  chestIndex = Prefs::GetInt(PrefKeys::ChestIndex, 0);
  // A player with no stored key count starts with the number of keys one video gives.
  currentKeys = Prefs::GetInt(PrefKeys::CurrentKeys, kKeysPerVideo);
  // Prizes come before anything visible, so a failure leaves the screen closed and the caller's
  // onClose unused.
  if (!PreloadPrizes()) return false;
  ShowKeyCount();
  CreateChests();
  SetKeysPanel();
  SetShown(chestScreen, true);
  SetShown(rvButton, false);
  SetShown(noThanksButton, false);
  SetShown(previewPanel, false);
  chestsOpened = true;
  onClosePanel_ = std::move(onClose);
  return true;
}

bool ChestSystemUltimate::PreloadPrizes() {
  ZelvoGames::DbManager* db = ZelvoGames::DbManager::get();
  const auto* rows = db ? &db->prizes() : nullptr;
  if (!rows || rows->empty()) {
    engine::Debug::LogError("(Meta) The database has no Prize row: no chest screen");
    return false;
  }
  // Closing stores the index plus one without looking at the row count, so the wrap happens here:
  // with 5 rows, a stored 5 becomes 0.
  if (chestIndex < 0 || chestIndex >= static_cast<int>(rows->size())) {
    Prefs::SetInt(PrefKeys::ChestIndex, 0);
    chestIndex = 0;
  }
  currentPrizes_ = PrizeList::Choose((*rows)[static_cast<size_t>(chestIndex)]);
  openingChestIndex = 0;
  openedChests = 0;
  ShowBestPrize();
  return true;
}

void ChestSystemUltimate::ShowBestPrize() {
  // With no best prize the coin look is used with an empty quantity. item is true only when there
  // is a prize, so the later reads of prize->type and prize->item never meet null.
  const auto best = PrizeList::BestPrize(currentPrizes_);
  const PrizeEntry* prize = best ? &currentPrizes_[*best] : nullptr;
  const bool item = prize && prize->type != PrizeType::MONEY;
  SetShown(newColorIndicator, item && prize->type == PrizeType::COLOR);
  SetShown(bestPrizeTexture, true);
  if (item) {
    engine::Debug::Log(std::string(prize->type == PrizeType::SKIN ? "Looking for Weapon: " : "Looking for Color: ") +
                       prize->item);
    ItemCatalog::Paint(prize->item, bestPrizeIcon.get(), bestPrizeLabel.get());
    if (bestPrizeQuantityText) bestPrizeQuantityText->text.clear();
  } else {
    if (bestPrizeIcon) {
      bestPrizeIcon->sprite = "Coin";
      bestPrizeIcon->color = engine::Color::white();
    }
    ZelvoGames::AutoLocalizedText::Show(bestPrizeLabel.get(), "COINS", {}, "COINS");
    if (bestPrizeQuantityText) bestPrizeQuantityText->text = prize ? std::to_string(prize->amount) : std::string();
  }
}

void ChestSystemUltimate::CreateChests() {
  // Chests from an earlier layout are destroyed before the list is cleared, since the list is what
  // finds them.
  for (auto& chest : chests_)
    if (chest) Destroy(chest->gameObject());
  chests_.clear();
  if (!chestPrefab || !chestGridTransform) return;
  const int columns = std::max(1, gridColumns);
  // Rounds up so that a partly filled last row counts: 9 chests in 4 columns give (9 + 3) / 4 = 3
  // rows.
  const int rows = (kChests + columns - 1) / columns;
  for (int i = 0; i < kChests; ++i) {
    GameObject* go = engine::Instantiate(chestPrefab.get(), chestGridTransform->transform());
    if (!go) continue;
    go->setName("Chest" + std::to_string(i + 1));
    go->SetActive(true);
    // Centres the grid on its parent, filling rows from the top. With 3 columns and 3 rows, chest
    // 0 sits at (-1, 1) cells, chest 4 at (0, 0) and chest 8 at (1, -1).
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform()))
      rect->setAnchoredPosition({(static_cast<float>(i % columns) - (columns - 1) * 0.5f) * cellSize.x,
                                 ((rows - 1) * 0.5f - static_cast<float>(i / columns)) * cellSize.y});
    if (auto* chest = go->GetComponent<ChestItemUltimate>()) chests_.emplace_back(chest);
  }
}

void ChestSystemUltimate::SetKeysPanel() {
  Grow(keysPanel.get(), kPopSeconds, engine::Ease::OutQuad);
  // All icons are locked first and then the held keys lit, so the panel can be redrawn after a
  // video. Keys beyond the number of icons are simply not drawn: 5 keys on 3 icons light 3.
  for (auto& image : keyImages)
    if (image) image->color = targetLockedColor;
  for (int i = 0; i < currentKeys && i < static_cast<int>(keyImages.size()); ++i)
    if (auto* image = keyImages[static_cast<size_t>(i)].get()) image->color = targetOriginalColor;
}

void ChestSystemUltimate::ShowKeyCount() {
  if (currentKeysText) currentKeysText->text = std::to_string(currentKeys);
}

// ------------------------------------------------------------------ opening a chest

bool ChestSystemUltimate::OpenChest(ChestItemUltimate* chest) {
  // Returns true only when a key was spent. A tap without keys shakes the chest and changes
  // nothing else.
  if (!chest || chest->chestOpened || !chestsOpened) return false;
  if (currentKeys <= 0) {
    engine::Tweens::ShakePosition(chest->transform(), 0.25f, 8.f, 20, 90.f, true);
    return false;
  }
  // The key is spent before the shake, so a quick tap on another chest already sees the lower
  // count. keysBefore is kept because currentKeys may have dropped further by the time this shake
  // ends.
  const int keysBefore = currentKeys;
  --currentKeys;
  ++openedChests;
  chest->chestOpened = true;
  chest->SetInteractable(false);
  // Either object can be destroyed during the shake, so both are held by reference and tested when
  // it completes.
  engine::Ref<ChestItemUltimate> held(chest);
  engine::Ref<ChestSystemUltimate> self(this);
  engine::Tweens::ShakePosition(chest->transform(), 0.2f, 10.f, 20, 90.f, true).OnComplete([self, held, keysBefore] {
    SoundCues::Fire("ChestOpen");
    if (self) self->AfterChestShake(held, keysBefore);
  });
  return true;
}

void ChestSystemUltimate::AfterChestShake(engine::Ref<ChestItemUltimate> chest, int keysBefore) {
  if (chest) {
    // A relative scale with two yoyo loops returns to where it began: 1 goes to 1.1 and back, 0.1
    // seconds each way.
    engine::Tweens::Scale(chest->transform(), Vector3(0.1f, 0.1f, 0.f), 0.1f)
        .SetRelative()
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
    GivePrize(chest.get());
  }
  const int used = static_cast<int>(keyImages.size()) - keysBefore;
  if (used >= 0 && used < static_cast<int>(keyImages.size()))
    if (auto* image = keyImages[static_cast<size_t>(used)].get()) image->color = targetLockedColor;
  ShowKeyCount();
  Prefs::SetInt(PrefKeys::CurrentKeys, currentKeys);
  if (currentKeys > 0) return;
  // Several shakes can end with the count already at zero: three keys spent in quick taps bring
  // three calls here. rvShown_ lets only the first show the offer.
  if (openedChests < kChests && !rvShown_) {
    SetShown(keysPanel, false);
    ShowRewardedButton();
    showNoThanks = true;
    // The video offer appears alone at first, and the way to decline it follows after the delay.
    StartRoutine(CloseButtonAfter(kCloseDelaySeconds));
  }
  if (openedChests >= kChests && !closeShown_) ShowCloseButton(true);
}

void ChestSystemUltimate::GivePrize(ChestItemUltimate* chest) {
  // Prizes go out in the order the shakes finish, not by place in the grid: the first chest opened
  // gets entry 0 wherever it stands.
  const int k = openingChestIndex++;
  PrizeEntry prize;
  if (k < static_cast<int>(currentPrizes_.size())) {
    prize = currentPrizes_[static_cast<size_t>(k)];
  } else {
    engine::Debug::LogError("(Meta) Prize row " + std::to_string(chestIndex) + " has no entry for chest " +
                            std::to_string(k + 1));
  }
  // Tested before ShowReward, so a chest with an item already owned shows and pays
  // duplicatePrizeCoins instead.
  if (prize.type != PrizeType::MONEY && !!ShopItemKeys::IsStoredUnlocked(prize.item)) {
    engine::Debug::Log("(Meta) " + prize.item + " is already unlocked: the chest pays coins");
    prize = PrizeEntry{PrizeType::MONEY, {}, duplicatePrizeCoins};
  }
  chest->ShowReward(prize);
  if (prize.type == PrizeType::MONEY) {
    // The chest itself is passed to ClaimCoins as the coins button, so its currency has to be set
    // before that call.
    chest->SetCurrency(prize.amount);
    if (FxManager* fx = FxManager::get())
      fx->ClaimCoins(chest, nullptr, prize.amount, 120.f, 0.8f);
    else if (CurrencyManager* coins = CurrencyManager::get())
      coins->AddCoins(prize.amount);
    engine::Debug::Log("Opening money");
    return;
  }
  engine::Debug::Log(prize.type == PrizeType::SKIN ? "Opening weapon" : "Openin color");
  ShopItemKeys::UnlockItem(prize.item);
  // The best prize art makes way for a preview of the item just won; coin prizes returned earlier
  // and leave it in place.
  SetShown(bestPrizeTexture, false);
  Grow(previewPanel.get(), kPopSeconds, engine::Ease::OutBack);
  ItemCatalog::Paint(prize.item, previewImage.get(), previewCoins.get());
}

// ------------------------------------------------------------------ more keys, closing

void ChestSystemUltimate::ShowRewardedButton() {
  // Set even when there is no button, so later shakes do not try the offer again.
  rvShown_ = true;
  GameObject* button = rvButton.get();
  if (!button) return;
  engine::Ref<RewardedButtonLook> look(button->GetComponent<RewardedButtonLook>());
  Grow(button, apparitionTime, apparitionCurve).OnComplete([look] {
    if (look) look->StartHeartBeat();
  });
}

void ChestSystemUltimate::OnGetMoreKeysPress() {
  // One request at a time: the flag is cleared in OnGetKeysSuccess, whether or not the video
  // succeeded.
  if (showingRewardedVideo) return;
  showingRewardedVideo = true;
  engine::Ref<ChestSystemUltimate> self(this);
  VideoOffer::Request([self](bool ok) {
    if (self) self->OnGetKeysSuccess(ok);
  }, true);
}

void ChestSystemUltimate::OnGetKeysSuccess(bool success) {
  showingRewardedVideo = false;
  // Keys are of no use once every chest is opened, so a late success is ignored like a failure.
  if (!success || openedChests >= kChests) return;
  currentKeys += kKeysPerVideo;
  ShowKeyCount();
  // Besides colouring the icons, this brings back the keys panel, which was hidden when the keys
  // ran out.
  SetKeysPanel();
  // A close button still waiting in CloseButtonAfter reads this flag when it wakes and then stays
  // away. Clearing rvShown_ and closeShown_ lets both offers appear again when the new keys are
  // spent.
  showNoThanks = false;
  rvShown_ = false;
  if (GameObject* button = rvButton.get()) {
    if (auto* look = button->GetComponent<RewardedButtonLook>()) look->StopHeartBeatAnimation();
    // The growing tween must stop before the scale is set, or it would overwrite the full size on
    // its next step.
    engine::Tweens::Kill(button->transform());
    button->transform()->setLocalScale(Vector3::one());
    button->SetActive(false);
  }
  closeShown_ = false;
  SetShown(noThanksButton, false);
}

engine::Routine ChestSystemUltimate::CloseButtonAfter(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  // Both flags are read after the wait, because a video or the last chest may have changed them
  // meanwhile.
  if (showNoThanks && !closeShown_) ShowCloseButton(false);
}

// One button serves two cases. As a plain refusal it keeps its own look beside the video button;
// as continue it gets a new label and colours, moves to the alternative position if there is one,
// and replaces the video button.
void ChestSystemUltimate::ShowCloseButton(bool asContinue) {
  closeShown_ = true;
  GameObject* button = noThanksButton.get();
  if (!button) return;
  if (asContinue) {
    if (auto* label = button->GetComponentInChildren<engine::Text>(true)) {
      ZelvoGames::AutoLocalizedText::Show(label, "CONTINUE", {}, kContinueLabel);
      label->color = engine::Color::white();
    }
    // A white label needs the screen's go-on colour under it.
    if (auto* face = button->GetComponent<engine::Image>()) face->color = continueColor;
    auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
    auto* at = closePanelAlternativePosition ? dynamic_cast<engine::RectTransform*>(closePanelAlternativePosition->transform()) : nullptr;
    if (rect && at) rect->setAnchoredPosition(at->anchoredPosition());
    SetShown(rvButton, false);
  }
  Grow(button, kPopSeconds, engine::Ease::OutBack);
}

void ChestSystemUltimate::ClosePanel() {
  if (!chestsOpened || manualClose) return;
  manualClose = true;
  // The next row is stored before the callback runs, so a screen opened from there already finds
  // it.
  Prefs::SetInt(PrefKeys::ChestIndex, chestIndex + 1);
  SetShown(chestScreen, false);
  // Stored once: the scene's end need not store it again.
  chestsOpened = false;
  // The callback is moved into a local, so it stays alive while it runs even if onClosePanel_ is
  // assigned again. An empty one, as from debugOpenAtStart, is skipped.
  if (auto done = std::move(onClosePanel_)) done();
}
