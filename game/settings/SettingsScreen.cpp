/*
 * Registers itself as the scene's settings screen and shows or hides its panel. The stored
 * settings are applied on waking, whether or not the panel is ever opened.
 */
#include "game/settings/SettingsScreen.h"

#include "engine/content/Fields.h"
#include "engine/core/SceneSingleton.h"
#include "game/settings/PlayerSettings.h"

ENGINE_DEFINE_COMPONENT(SettingsScreen) {
  f.Field("panel", &SettingsScreen::panel)
      .Method("Open", &SettingsScreen::Open)
      .Method("Close", &SettingsScreen::Close);
}

SettingsScreen* SettingsScreen::get() { return engine::SceneSingleton<SettingsScreen>::Get(); }

void SettingsScreen::Awake() {
  engine::SceneSingleton<SettingsScreen>::Set(this);
  PlayerSettings::Apply();
}

void SettingsScreen::OnDestroy() { engine::SceneSingleton<SettingsScreen>::Clear(this); }

void SettingsScreen::Open() {
  // Opening an open panel does nothing, nor does a missing panel.
  if (panel && !panel->activeSelf()) panel->SetActive(true);
}

void SettingsScreen::Close() {
  if (panel && panel->activeSelf()) panel->SetActive(false);
}
