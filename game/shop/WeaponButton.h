// A ready-made weapon of the weapon strip. Weapons are never sold for coins: a locked weapon either takes
// rewarded videos (a video badge) or comes from meta and shows where it is won. A locked weapon's icon is a
// raised black silhouette; a weapon declined in an offer becomes a one-video item.
#pragma once
#include "game/shop/ShopButton.h"

// API
//   weaponPrefab                 the ready-made weapon template the drawing flow builds (IShopItem::ItemTemplate)
class WeaponButton : public ShopButton {
  ENGINE_COMPONENT(WeaponButton, ShopButton)
 public:
  engine::Ref<engine::GameObject> weaponPrefab;
  // Layout of the locked look (the layout's own numbers).
  engine::Vector2 lockedIconOffset{0.f, 30.f};
  engine::Vector2 videoLockPosition{54.9f, -83.4f};
  float videoLockScale = 0.5256077f;
  engine::Vector2 videoLabelRestyle{-30.4f, -80.3f};
  float videoLabelScale = 0.9315537f;

  engine::GameObject* ItemTemplate() const override { return weaponPrefab.get(); }
  void SetupByType() override;
  void SetLockImage() override;

 protected:
  bool StartKind() override;
  void TryUnlock() override;
  void RestyleVideoLabel() override;
  void PlayUnlockEffect() override;
  void OnUnlockedByVideo() override;

 private:
  // The icon as designed: an unlocked weapon shows it so ("white" leaves a shape's own colour).
  bool iconRemembered_ = false;
  engine::Vector2 iconPosition_;
  engine::Color iconColor_ = engine::Color::white();
  void ShowIcon(bool locked);
  void SetBackgroundUnlocked();
};
