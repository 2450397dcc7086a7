/*
 * Start loads the stored state, lets the subclass decide through StartKind, then draws the label
 * and padlock. A click goes through TryUseOrBuy to SelectItem or TryUnlock, and the coin and video
 * paths both end in Unlock, which stores the flag, selects the item and plays the effect. isLocked
 * is the copy in memory that clicks are judged by, while seenVideos and its preference carry
 * partial video progress from one screen to the next.
 */
#include "game/shop/ShopButton.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/MaxAdsManager.h"
#include "game/common/EnumFieldNames.h"
#include "game/common/IFocusableShop.h"
#include "game/common/Shown.h"
#include "game/rewards/CurrencyManager.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"
#include "game/shop/ShopModule.h"
#include "game/studio/PrefKeys.h"
#include "game/studio/AutoLocalizedText.h"

ENGINE_DEFINE_COMPONENT(ShopButton) {
  f.Field("itemName", &ShopButton::itemName)
      .Field("unlockMethod", &ShopButton::unlockMethod)
      .Field("price", &ShopButton::price)
      .Field("videosToUnlock", &ShopButton::videosToUnlock)
      .Field("isLocked", &ShopButton::isLocked)
      .Field("lockImage", &ShopButton::lockImage)
      .Field("priceText", &ShopButton::priceText)
      .Field("unlockReasonText", &ShopButton::unlockReasonText)
      .Field("videoLabelPosition", &ShopButton::videoLabelPosition)
      .Method("TryUseOrBuy", &ShopButton::TryUseOrBuy)
      .Method("HighightLackOfMoney", &ShopButton::HighightLackOfMoney);
}

namespace {
using engine::Prefs;
using engine::Vector2;

void PlaceRect(engine::Component* c, Vector2 at) {
  if (auto* rt = dynamic_cast<engine::RectTransform*>(c->transform())) rt->setAnchoredPosition(at);
}
}  // namespace

void ShopButton::Start() {
  if (auto* button = GetComponent<engine::Button>()) click_ = button->onClick.Subscribe([this] { TryUseOrBuy(); });
  selfShop = GetComponentInParent<ShopModule>(true);
  // The lock state and the video count must be read before StartKind and ShowPriceLabel, which
  // depend on them.
  isLocked = CheckIfLocked();
  seenVideos = Prefs::GetInt(PrefKeys::SeenVideos(itemName), 0);
  if (!StartKind()) return;
  ShowPriceLabel();
  SetLockImage();
}

// The click handler captures a raw this, so the subscription must not outlive the button.
void ShopButton::OnDestroy() { click_ = {}; }

bool ShopButton::CheckIfLocked() {
  // With nothing stored the flag reads 1, so an item starts out locked.
  const int stored = Prefs::GetInt(PrefKeys::IsItemLocked(itemName), 1);
  if (ComesFromMeta() && stored == 1) SetupByType();
  if (unlockMethod == Unlock_Type::MONEY) return stored == 1 && price != 0;
  return stored == 1;
}

void ShopButton::ShowBadgeIfNew(engine::GameObject* badgeTemplate, bool needsStoredKey) {
  const std::string lockKey = PrefKeys::IsItemLocked(itemName);
  if (Prefs::GetInt(PrefKeys::BlockNotification(itemName), 0) == 1) return;
  if (needsStoredKey && !Prefs::HasKey(lockKey)) return;
  // A missing RecentlyUnlocked value reads as 1, so an unlocked item counts as new until the next
  // line stores 0. That store comes before the badge is made, so the strip is also focused just
  // once per item, even when there is no template.
  if (Prefs::GetInt(lockKey, 1) != 0 || Prefs::GetInt(PrefKeys::RecentlyUnlocked(itemName), 1) != 1) return;
  Prefs::SetInt(PrefKeys::RecentlyUnlocked(itemName), 0);
  if (badgeTemplate) {
    notification = engine::Instantiate(badgeTemplate, transform());
    if (notification) notification->SetActive(true);
  }
  if (auto* shop = GetComponentInParent<IFocusableShop>(true)) shop->FocusOnButton(this);
}

engine::Image* ShopButton::CoinIcon() const {
  return priceText ? priceText->GetComponentInChildren<engine::Image>(true) : nullptr;
}

void ShopButton::ShowPriceLabel() {
  if (!priceText) return;
  SetShown(priceText->gameObject(), isLocked);
  if (!isLocked) return;
  if (unlockMethod == Unlock_Type::MONEY) priceText->text = std::to_string(price);
  // Kinds other than MONEY and VIDEO stop here and keep the text the label already has.
  if (unlockMethod != Unlock_Type::VIDEO) return;
  if (engine::Image* coin = CoinIcon()) coin->gameObject()->SetActive(false);
  // What is left to watch (a video seen in an earlier screen counts).
  const int left = std::max(videosToUnlock - seenVideos, 1);
  // With three videos to unlock and one seen, left is max(3 - 1, 1) = 2 and the label reads "2
  // left". The lower bound keeps a locked item from showing 0.
  if (videosToUnlock == 1) ZelvoGames::AutoLocalizedText::Show(priceText.get(), "SHOP_FREE", {}, "Free!");
  else ZelvoGames::AutoLocalizedText::Show(priceText.get(), "VIDEOS_LEFT", {std::to_string(left)}, "{0} left");
  PlaceRect(priceText.get(), videoLabelPosition);
  priceText->outlineColor = engine::Color::black();
  if (priceText->outlineWidth <= 0.f) priceText->outlineWidth = 2.f;
  priceText->color = engine::Color::white();
  RestyleVideoLabel();
}

void ShopButton::TryUseOrBuy() {
  if (notification) {
    engine::Destroy(notification.get());
    notification = nullptr;
  }
  if (!isLocked) {
    SelectItem();
    return;
  }
  TryUnlock();
}

void ShopButton::TryUnlock() {
  if (videosToUnlock > 0) {
    AskForVideo();
    return;
  }
  if (unlockMethod != Unlock_Type::MONEY) return;
  const CurrencyManager* coins = CurrencyManager::get();
  // A balance equal to the price is enough: 100 coins buy an item at 100. A missing currency
  // manager is treated like a lack of money.
  if (!coins || coins->currentCoins() < price) {
    HighightLackOfMoney();
    return;
  }
  Unlock(false);
}

void ShopButton::AskForVideo() {
  if (ServicesManager::GameSettings().disablePellwickSDK) {
    OnVideoWatched(true);
    return;
  }
  MaxAdsManager* ads = MaxAdsManager::get();
  if (!ads) return;
  engine::Ref<ShopButton> self(this);
  // The ad's answer may come after this button is destroyed, so the callback checks its reference
  // first.
  ads->ShowRewarded([self](bool success) {
    if (self) self->OnVideoWatched(success);
  }, false);
}

void ShopButton::OnVideoWatched(bool success) {
  // The isLocked test drops an answer that arrives once the item is already unlocked, so it is not
  // unlocked twice.
  if (!success || !isLocked) return;
  ++seenVideos;
  // With three videos, the first stores 1 and shows "x2", the second stores 2 and shows "x1", and
  // the third goes on to Unlock. The last count is not stored, since the lock flag replaces it.
  if (seenVideos < videosToUnlock) {
    Prefs::SetInt(PrefKeys::SeenVideos(itemName), seenVideos);
    if (priceText) priceText->text = "x" + std::to_string(videosToUnlock - seenVideos);
    return;
  }
  Unlock(false);
  OnUnlockedByVideo();
}

void ShopButton::Unlock(bool isFree) {
  // The balance is not checked here, so a caller that pays with coins has to test it first, as
  // TryUnlock does.
  if (!isFree && unlockMethod == Unlock_Type::MONEY)
    if (CurrencyManager* coins = CurrencyManager::get()) coins->SubstractCoins(price);
  Prefs::SetInt(PrefKeys::IsItemLocked(itemName), 0);
  // Blocks the badge at later starts, because ShowBadgeIfNew returns at once for this value.
  Prefs::SetInt(PrefKeys::BlockNotification(itemName), 1);
  // Cleared before the two virtual calls, so that overrides see the item as unlocked.
  isLocked = false;
  SelectItem();
  PlayUnlockEffect();
}

void ShopButton::PlayUnlockEffect() { HideLockVisualElements(); }

void ShopButton::HideLockVisualElements() {
  SetShown(lockImage, false);
  if (priceText) priceText->gameObject()->SetActive(false);
}

void ShopButton::HighightLackOfMoney() {
  // A second flash during the first would take the half-red colour and the stretched scale as the
  // values to return to, so the flag holds it off until the last tween ends.
  if (!priceText || highlightLackOfMoneyAnimation) return;
  highlightLackOfMoneyAnimation = true;
  engine::Text* label = priceText.get();
  const engine::Color before = label->color;
  engine::UiTweens::ColorTo(label, engine::Color(1.f, 0.f, 0.f, before.a), kFlashInSeconds)
      .SetEase(engine::Ease::OutExpo)
      .OnComplete([held = engine::Ref<engine::Text>(label), before] {
        if (held) engine::UiTweens::ColorTo(held.get(), before, kFlashOutSeconds).SetEase(engine::Ease::Linear);
      });
  engine::Transform* t = label->transform();
  const float scaleY = t->localScale().y;
  engine::Ref<ShopButton> self(this);
  // The growth is relative: a label at scale 1 goes to 1.45 in 0.1 s and returns to 1 over 0.5 s.
  // The colour tween beside it uses the same times.
  engine::Tweens::ScaleY(t, kFlashGrowY, kFlashInSeconds)
      .SetRelative()
      .SetEase(engine::Ease::OutExpo)
      .OnComplete([self, held = engine::Ref<engine::Text>(label), scaleY] {
        if (!held) return;
        engine::Tweens::ScaleY(held->transform(), scaleY, kFlashOutSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self] {
              if (self) self->highlightLackOfMoneyAnimation = false;
            });
      });
}

void ShopButton::SetBackgroundLock() {
  // selfShop is looked up in Start, so before that, or without a ShopModule ancestor, the
  // background is left as it is.
  if (!selfShop) return;
  if (auto* image = GetComponent<engine::Image>()) {
    image->sprite = selfShop->lockedSprite;
    image->color = selfShop->lockedColor;
  }
}

std::string ShopButton::GetIcon() const {
  engine::Transform* t = transform();
  if (t->childCount() == 0) return {};
  // Only the first child itself is examined, so moving the icon to another place among the
  // children changes the result. No child or no Image gives an empty string.
  auto* image = t->GetChild(0)->gameObject()->GetComponent<engine::Image>();
  return image ? image->sprite : std::string();
}

std::string ShopButton::GetSelfIcon() const {
  auto* image = GetComponent<engine::Image>();
  return image ? image->sprite : std::string();
}
