// The developer panel, present in developer runs (--dev) only: switches for automatic rigging and for keeping
// the rig colour, restart, level skipping forwards and back, unlocking every shop item, and the joystick's
// hold time. A switch that changes how a level is built reloads the level; an open panel stays open across
// reloads.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
namespace ZelvoGames {
class AutoLocalizedText;
}
class SwitchToggle;
class ZelvoJoystick;

// Class-wide: one per runtime, kept across scene reloads.
struct DevManagerStatics {
  bool showingPanel = false;
};

// API (bound to the panel's controls in content)
//   ShowDevPanel()                          open or close the panel
//   N_RestartLevel()                        reload the level
//   N_NextLevel() / N_PrevLevel()           the level loop's GoToNextLevel(false) / GoToPreviousLevel()
//   OnUnlockAll()                           every shop item of the scene stored unlocked, then reload
//   SetRigMode(isOn)                        on: automatic rigging (FREE), off: markers by hand (RIGGING);
//                                           reloads when the mode changes, and the mode holds from then on
//   SetKeepRigColor(isOn)                   the marker tint stays after manual rigging; reloads on a change
//   GetJoystickHoldTime() / SetJoystickHoldTime(t)   the joystick's hold time, shown on the panel
class DevManager : public engine::Behaviour {
  ENGINE_COMPONENT(DevManager, engine::Behaviour)
 public:
  engine::Ref<SwitchToggle> keepRigColorToggle, autoRIG;
  engine::Ref<ZelvoJoystick> joystick;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Slider> holdTimeSlider;
  engine::Ref<engine::Text> holdTimeText;
  engine::Ref<ZelvoGames::AutoLocalizedText> levelLabel;  // "LEVEL n" of the level being played

  static DevManagerStatics& statics();

  void Awake() override;
  void Start() override;

  void ShowDevPanel();
  void N_RestartLevel();
  void N_NextLevel();
  void N_PrevLevel();
  void OnUnlockAll();
  void SetRigMode(bool isOn);
  void SetKeepRigColor(bool isOn);
  float GetJoystickHoldTime() const;
  void SetJoystickHoldTime(float newTime);

 private:
  void ShowHoldTime();
};
