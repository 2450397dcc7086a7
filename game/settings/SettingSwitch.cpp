/*
 * Ties one settings row to a PlayerSetting given by name. Toggle only changes the setting; the
 * change event then comes back through the subscription made in Awake and calls Refresh, which
 * redraws label, pill and icon. Rows that show the same setting therefore stay in step.
 */
#include "game/settings/SettingSwitch.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "game/studio/AutoLocalizedText.h"

ENGINE_DEFINE_COMPONENT(SettingSwitch) {
  f.Field("setting", &SettingSwitch::setting)
      .Field("stateLabel", &SettingSwitch::stateLabel)
      .Field("pill", &SettingSwitch::pill)
      .Field("icon", &SettingSwitch::icon)
      .Field("onKey", &SettingSwitch::onKey)
      .Field("offKey", &SettingSwitch::offKey)
      .Field("onColor", &SettingSwitch::onColor)
      .Field("offColor", &SettingSwitch::offColor)
      .Method("Toggle", &SettingSwitch::Toggle)
      .Method("Refresh", &SettingSwitch::Refresh);
}

bool SettingSwitch::Parsed(PlayerSetting& out) const {
  if (PlayerSettings::ParseSetting(setting, out)) return true;
  // Refresh parses the name again on every settings change, so without this flag a wrong name
  // would log each time. It is mutable because Parsed is const.
  if (!warned_) {
    warned_ = true;
    engine::Debug::LogError("SettingSwitch: unknown setting \"" + setting + "\"");
  }
  return false;
}

void SettingSwitch::Awake() {
  onChange_ = PlayerSettings::changed().Subscribe([this] { Refresh(); });
}

bool SettingSwitch::isOn() const {
  PlayerSetting s{};
  // An unknown name reads as off.
  return Parsed(s) && PlayerSettings::Get(s);
}

void SettingSwitch::Toggle() {
  PlayerSetting s{};
  if (Parsed(s)) PlayerSettings::Toggle(s);
}

void SettingSwitch::Refresh() {
  const bool on = isOn();
  if (stateLabel) stateLabel->SetLocalizedKey(on ? onKey : offKey);
  if (pill) pill->color = on ? onColor : offColor;
  if (icon) icon->sprite = on ? "Check" : "Cross";
}
