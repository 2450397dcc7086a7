// An on/off switch of a panel: a click on its button flips it, its check mark shows exactly while it is on,
// and its listeners (code and content bindings) hear the new value.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// API
//   isOn, checkmark, onValueChanged       configuration (content)
//   SetIsOn(on)                           change it and tell the listeners (only when it changes)
//   SetIsOnWithoutNotify(on)              change what it shows, telling no one (a panel showing stored state)
//   Flip()                                the click
class SwitchToggle : public engine::Behaviour {
  ENGINE_COMPONENT(SwitchToggle, engine::Behaviour)
 public:
  bool isOn = false;
  engine::Ref<engine::GameObject> checkmark;
  engine::SceneEvent<bool> onValueChanged;

  void Awake() override;
  void OnDestroy() override;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void Flip() { SetIsOn(!isOn); }

 private:
  engine::Subscription click_;
};
