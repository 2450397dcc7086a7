// One shop item on a strip: a brush colour or a ready-made weapon with a stable item name, locked or unlocked
// under "IsItemLocked" + item name. A click uses an unlocked item and tries to unlock a locked one: with coins,
// with rewarded videos (at once when the settings disable the ad SDK), never for items that come from meta
// (chests, keep-or-lose, boss loot). It shows its padlock, price or video count, and a badge for a new item.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/common/IShopItem.h"
#include "game/common/UnlockType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ShopModule;

// API
//   TryUseOrBuy()                the click: drop the badge; use when unlocked, else try to unlock
//   Unlock(isFree)               pay (coins, unless free), store unlocked with no badge, hide the lock visuals
//   HighightLackOfMoney()        flash the price label red (once at a time)
//   HideLockVisualElements()     padlock and label off
//   SetBackgroundLock()          the strip's locked background
//   GetIcon() / GetSelfIcon()    sprite of the first child / of the button itself
//   ComesFromMeta()              BOSS, PROGRESSION or CHEST
//   IsItemLocked()               the lock state read when the button started (IShopItem)
//   virtual SetupByType(), SetLockImage(), SelectItem()   per kind; SelectItem does nothing (the drawing flow
//                                selects through the button's other listeners)
class ShopButton : public engine::Behaviour, public IShopItem {
  ENGINE_COMPONENT(ShopButton, engine::Behaviour)
 public:
  static constexpr float kFlashInSeconds = 0.1f;
  static constexpr float kFlashOutSeconds = 0.5f;
  static constexpr float kFlashGrowY = 0.45f;

  std::string itemName;
  Unlock_Type unlockMethod = Unlock_Type::MONEY;
  int price = 0;
  int videosToUnlock = 0;
  bool isLocked = true;
  engine::Ref<engine::GameObject> lockImage;
  engine::Ref<engine::Text> priceText;  // may be absent; its first image child is the coin icon
  engine::Ref<ShopModule> selfShop;     // found at start among the ancestors (weapon strip)
  int seenVideos = 0;
  std::string unlockReasonText;
  engine::Ref<engine::GameObject> notification;
  bool highlightLackOfMoneyAnimation = false;
  // Where the video count sits under the button (the layout's own numbers).
  engine::Vector2 videoLabelPosition{0.f, -57.5f};

  void Start() override;
  void OnDestroy() override;

  void TryUseOrBuy();
  void Unlock(bool isFree);
  void HighightLackOfMoney();
  void HideLockVisualElements();
  void SetBackgroundLock();
  std::string GetIcon() const;
  std::string GetSelfIcon() const;
  bool ComesFromMeta() const { return ::ComesFromMeta(unlockMethod); }
  bool IsItemLocked() const override { return isLocked; }
  std::string ItemName() const override { return itemName; }
  engine::GameObject* ItemTemplate() const override { return nullptr; }

  virtual void SetupByType() {}
  virtual void SetLockImage() {}
  virtual void SelectItem() {}

 protected:
  // The lock rule over the stored flag: a coin item with price 0 is always unlocked.
  bool CheckIfLocked();
  // Kind-specific start steps; false when the button hid itself.
  virtual bool StartKind() { return true; }
  // Whether a locked click may ask for a video or pay; weapons only take videos.
  virtual void TryUnlock();
  virtual void RestyleVideoLabel() {}
  virtual void PlayUnlockEffect();
  virtual void OnUnlockedByVideo() {}
  // The new-item badge, once per item, when it was unlocked outside the shop.
  void ShowBadgeIfNew(engine::GameObject* badgeTemplate, bool needsStoredKey);
  void AskForVideo();
  void OnVideoWatched(bool success);
  void ShowPriceLabel();
  engine::Image* CoinIcon() const;

 private:
  engine::Subscription click_;
};
