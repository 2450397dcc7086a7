/*
 * Shows the stored key count as icons in placeholder slots. Start decides whether the panel
 * appears at all, builds the icons and hooks the HUD's showKeys callback; each callback then
 * rebuilds the row through SetKeys, which calls UnlockKey once per key. currentKey is both the
 * number of icons shown and the index of the next slot.
 */
#include "game/meta/KeyPanelController.h"

#include "engine/content/Fields.h"
#include "engine/core/SceneSingleton.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/meta/ChestKey.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/UIManager.h"

ENGINE_DEFINE_COMPONENT(KeyPanelController) {
  f.Field("keyPlaceholders", &KeyPanelController::keyPlaceholders)
      .Field("unlockedKeyPrefab", &KeyPanelController::unlockedKeyPrefab)
      .Field("animationTime", &KeyPanelController::animationTime)
      .Field("apparitionEase", &KeyPanelController::apparitionEase)
      .Field("playerPrefCode", &KeyPanelController::playerPrefCode)
      .Method("UnlockKey", &KeyPanelController::UnlockKey)
      .Method("SetKeys", &KeyPanelController::SetKeys);
}

using engine::GameObject;
using engine::Prefs;

KeyPanelController* KeyPanelController::get() { return engine::SceneSingleton<KeyPanelController>::Get(true); }

void KeyPanelController::Awake() { engine::SceneSingleton<KeyPanelController>::Set(this); }

void KeyPanelController::OnDestroy() {
  engine::SceneSingleton<KeyPanelController>::Clear(this);
  // A panel that never found a key installed no callback, so it leaves the HUD's alone.
  if (UIManager* hud = UIManager::get(); hud && keyAlreadyFound) hud->showKeys = nullptr;
}

void KeyPanelController::Start() {
  if (Prefs::GetInt(playerPrefCode, 0) == 1) {
    keyAlreadyFound = true;
  } else if (!GameObject::FindObjectsOfType<ChestKey>(true).empty()) {
    // Stored at once, so later levels without a ChestKey show the panel too.
    Prefs::SetInt(playerPrefCode, 1);
    keyAlreadyFound = true;
  }
  if (!keyAlreadyFound) {
    gameObject()->SetActive(false);
    return;
  }
  SetKeys();
  engine::Ref<KeyPanelController> self(this);
  // The callback's count is ignored: SetKeys reads the stored value, which must therefore be
  // written before the callback runs.
  if (UIManager* hud = UIManager::get())
    hud->showKeys = [self](int) {
      if (self) self->SetKeys();
    };
}

void KeyPanelController::SetKeys() {
  for (auto& icon : unlokedKeys)
    if (icon) Destroy(icon.get());
  unlokedKeys.clear();
  // Without this reset the new icons would start past the slots just emptied.
  currentKey = 0;
  const int keys = Prefs::GetInt(PrefKeys::CurrentKeys, 0);
  for (int i = 0; i < keys; ++i) UnlockKey();
}

void KeyPanelController::UnlockKey() {
  // Keys beyond the slots add nothing: five keys with three slots show three icons.
  if (currentKey >= static_cast<int>(keyPlaceholders.size()) || !unlockedKeyPrefab) return;
  GameObject* slot = keyPlaceholders[static_cast<size_t>(currentKey)].get();
  if (!slot) return;
  GameObject* icon = engine::Instantiate(unlockedKeyPrefab.get(), slot->transform());
  if (!icon) return;
  icon->SetActive(true);
  icon->transform()->setLocalPosition(engine::Vector3::zero());
  icon->transform()->setLocalScale(engine::Vector3::zero());
  engine::Tweens::Scale(icon->transform(), 1.f, animationTime).SetEase(apparitionEase);
  if (auto* image = icon->GetComponent<engine::Image>()) {
    // The prefab's own alpha is the fade's goal, so it must be read before it is zeroed.
    const float alpha = image->color.a;
    image->color.a = 0.f;
    engine::UiTweens::Fade(image, alpha, animationTime);
  }
  unlokedKeys.emplace_back(icon);
  ++currentKey;
}
