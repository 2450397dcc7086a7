// One on/off row of the settings screen: a tap flips its setting, and the row shows the state in words, an
// icon (a tick or a cross) and a colour, so that it reads without telling colours apart.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/settings/PlayerSettings.h"

namespace engine {
class Image;
}
namespace ZelvoGames {
class AutoLocalizedText;
}

// API
//   setting               "Sound", "Music", "Vibration", "LeftHanded" or "LargeText" (content)
//   Toggle()              bound to the row's button
//   Refresh()             shows the stored state (on start and on every settings change)
//   isOn()
class SettingSwitch : public engine::Behaviour {
  ENGINE_COMPONENT(SettingSwitch, engine::Behaviour)
 public:
  std::string setting;
  engine::Ref<ZelvoGames::AutoLocalizedText> stateLabel;  // "ON" / "OFF"
  engine::Ref<engine::Image> pill;                        // the state's background
  engine::Ref<engine::Image> icon;                        // a tick when on, a cross when off
  std::string onKey = "SETTINGS_ON";
  std::string offKey = "SETTINGS_OFF";
  engine::Color onColor = engine::Color(0.04f, 0.84f, 0.63f, 1.f);
  engine::Color offColor = engine::Color(0.6f, 0.62f, 0.7f, 1.f);

  void Awake() override;
  void Start() override { Refresh(); }

  void Toggle();
  void Refresh();
  bool isOn() const;

 private:
  bool Parsed(PlayerSetting& out) const;  // false (logged once) for an unknown name
  engine::Subscription onChange_;
  mutable bool warned_ = false;
};
