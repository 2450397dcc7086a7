/*
 * Fills in the hooks that the base shop button calls: StartKind decides at start whether the
 * button stays on the strip, SetLockImage matches the padlock to isLocked, and PlayUnlockEffect
 * runs once Unlock has stored the new state. The ad settings and manager decide whether a video
 * colour can be offered.
 */
#include "game/shop/ColorButton.h"

#include "engine/content/Fields.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/Image.h"
#include "game/ads/MaxAdsManager.h"
#include "game/common/Shown.h"
#include "game/fx/FxManager.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/DisplayTutorialAtLevel.h"
#include "game/ui/UIManager.h"

ENGINE_DEFINE_COMPONENT(ColorButton) {
  f.Field("usePaintColor", &ColorButton::usePaintColor)
      .Field("paintColor", &ColorButton::paintColor)
      .Field("brushMaterial", &ColorButton::brushMaterial)
      .Field("paint3DPrefab", &ColorButton::paint3DPrefab)
      .Method("SpecialUnlock", &ColorButton::SpecialUnlock);
}

namespace {
using engine::Prefs;

// With the ad SDK disabled a video request counts as watched at once, so a video colour stays reachable.
bool VideoAvailable() {
  if (ServicesManager::GameSettings().disablePellwickSDK) return true;
  const MaxAdsManager* ads = MaxAdsManager::get();
  return ads && ads->IsRewardedReady();
}
}  // namespace

bool ColorButton::StartKind() {
  // The base Start has set isLocked by now. Returning false makes it skip the price label and the
  // padlock.
  if (isLocked && (ComesFromMeta() || (unlockMethod == Unlock_Type::VIDEO && !VideoAvailable()))) {
    gameObject()->SetActive(false);
    return false;
  }
  const UIManager* hud = UIManager::get();
  ShowBadgeIfNew(hud ? hud->colorNotificationPrefab.get() : nullptr, true);
  if (itemName == kAlwaysUnlocked) {
    Prefs::SetInt(PrefKeys::RecentlyUnlocked(itemName), 0);
    Prefs::SetInt(PrefKeys::IsItemLocked(itemName), 0);
  }
  return true;
}

void ColorButton::SetLockImage() { SetShown(lockImage, isLocked); }

engine::Color ColorButton::GetPaintColor() const {
  if (usePaintColor) return paintColor;
  auto* image = GetComponent<engine::Image>();
  return image ? image->color : paintColor;
}

void ColorButton::PlayUnlockEffect() {
  FxManager* fx = FxManager::get();
  // A gift has shaken the button already and plays its own particles.
  const auto* gift = GetComponent<DisplayTutorialAtLevel>();
  if (!fx || (gift && gift->displayingTuto)) {
    HideLockVisualElements();
    return;
  }
  // The padlock stays until the effect calls back, and the button may be gone by then, so the
  // callback holds a reference instead of this.
  engine::Ref<ColorButton> self(this);
  fx->ColorButtonUnlockEffect(gameObject(), GetPaintColor(), [self] {
    if (self) self->HideLockVisualElements();
  });
}
