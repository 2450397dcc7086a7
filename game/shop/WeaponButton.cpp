/*
 * Sets a strip button's look from its lock state, and turns a locked item into a one-video unlock
 * when a saved preference marks it as passed. StartKind reads both and sets the icon, badge and
 * background. PlayUnlockEffect later switches the same parts to the unlocked look and deletes the
 * preference. Sprites and tints come from selfShop; without it the unlocked background and the
 * badge sprite are left as they are.
 */
#include "game/shop/WeaponButton.h"

#include "engine/content/Fields.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Shown.h"
#include "game/fx/FxManager.h"
#include "game/shop/ShopModule.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/UIManager.h"
#include "game/studio/AutoLocalizedText.h"

ENGINE_DEFINE_COMPONENT(WeaponButton) {
  f.Field("weaponPrefab", &WeaponButton::weaponPrefab)
      .Field("lockedIconOffset", &WeaponButton::lockedIconOffset)
      .Field("videoLockPosition", &WeaponButton::videoLockPosition)
      .Field("videoLockScale", &WeaponButton::videoLockScale)
      .Field("videoLabelRestyle", &WeaponButton::videoLabelRestyle)
      .Field("videoLabelScale", &WeaponButton::videoLabelScale);
}

namespace {
using engine::Prefs;

// A null object is ignored, and a scale of zero or less moves the object but keeps its present
// scale.
void Place(engine::GameObject* go, engine::Vector2 at, float scale) {
  if (!go) return;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform())) rt->setAnchoredPosition(at);
  if (scale > 0.f) go->transform()->setLocalScale(engine::Vector3(scale, scale, scale));
}
}  // namespace

void WeaponButton::SetupByType() {
  SetBackgroundLock();
  if (!priceText) return;
  priceText->gameObject()->SetActive(true);
  // The reason text serves as both key and fallback, so a reason without a translation is shown as
  // written.
  ZelvoGames::AutoLocalizedText::Show(priceText.get(), unlockReasonText, {}, unlockReasonText);
}

bool WeaponButton::StartKind() {
  // A missing preference reads as "Nope", so only a stored "Yes" turns a locked weapon into a
  // video item.
  if (isLocked && Prefs::GetString(PrefKeys::PassedItem(itemName), "Nope") == "Yes") {
    if (lockImage) {
      if (auto* badge = lockImage->GetComponent<engine::Image>(); badge && selfShop) badge->sprite = selfShop->videoSprite;
    }
    SetShown(lockImage, true);
    // TryUnlock asks for a video only with this kind and a count above zero, so both are set
    // together.
    unlockMethod = Unlock_Type::VIDEO;
    videosToUnlock = 1;
    // isLocked stays true here, so the button gets the unlocked background while ShowIcon below
    // still draws the black silhouette.
    SetBackgroundUnlocked();
  }
  ShowIcon(isLocked);
  const UIManager* hud = UIManager::get();
  ShowBadgeIfNew(hud ? hud->weaponNotificationPrefab.get() : nullptr, false);
  if (!isLocked) SetBackgroundUnlocked();
  return true;
}

// The video badge marks a locked video weapon only; a meta weapon says where it is won instead.
void WeaponButton::SetLockImage() { SetShown(lockImage, isLocked && unlockMethod == Unlock_Type::VIDEO); }

void WeaponButton::TryUnlock() {
  if (unlockMethod == Unlock_Type::VIDEO && videosToUnlock > 0) AskForVideo();
}

void WeaponButton::RestyleVideoLabel() {
  if (lockImage) Place(lockImage.get(), videoLockPosition, videoLockScale);
  if (!priceText) return;
  priceText->color = engine::Color::black();
  priceText->outlineWidth = 0.f;
  Place(priceText->gameObject(), videoLabelRestyle, videoLabelScale);
}

void WeaponButton::PlayUnlockEffect() {
  // The icon, background and offer mark follow the unlock at once (not only in analytics builds).
  ShowIcon(false);
  SetBackgroundUnlocked();
  // Otherwise the stored "Yes" would outlive the unlock and apply again if the item were ever
  // locked.
  Prefs::DeleteKey(PrefKeys::PassedItem(itemName));
  HideLockVisualElements();
}

void WeaponButton::OnUnlockedByVideo() {
  if (FxManager* fx = FxManager::get()) fx->ShowUnblockedPrize(GetIcon());
}

void WeaponButton::ShowIcon(bool locked) {
  engine::Transform* t = transform();
  if (t->childCount() == 0) return;
  engine::GameObject* icon = t->GetChild(0)->gameObject();
  auto* rt = dynamic_cast<engine::RectTransform*>(icon->transform());
  auto* image = icon->GetComponent<engine::Image>();
  // Captured once, before the first change. A later capture could take the raised position and
  // black of the locked look for the design.
  if (!iconRemembered_) {
    iconRemembered_ = true;
    if (rt) iconPosition_ = rt->anchoredPosition();
    if (image) iconColor_ = image->color;
  }
  // The offset replaces the designed position rather than adding to it: with the default, a locked
  // icon sits at (0, 30) wherever it was designed.
  if (rt) rt->setAnchoredPosition(locked ? lockedIconOffset : iconPosition_);
  if (image) image->color = locked ? engine::Color::black() : iconColor_;
}

void WeaponButton::SetBackgroundUnlocked() {
  if (!selfShop) return;
  if (auto* image = GetComponent<engine::Image>()) {
    image->sprite = selfShop->unlockedSprite;
    image->color = selfShop->unlockedColor;
  }
}
