// The settings screen: opened from the gear on the drawing screen or the pause card, closed by its button.
// It holds the switch rows and the language row; the stored settings are put in force when the game scene
// starts with it.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// API
//   static get()      the scene's settings screen, found on first use
//   Open(), Close()   show and hide the panel (bound in the HUD data)
//   isOpen()
class SettingsScreen : public engine::Behaviour {
  ENGINE_COMPONENT(SettingsScreen, engine::Behaviour)
 public:
  static SettingsScreen* get();

  engine::Ref<engine::GameObject> panel;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  bool isOpen() const { return panel && panel->activeSelf(); }
};
