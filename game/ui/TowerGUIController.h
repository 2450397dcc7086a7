// The sniping tower's two HUD buttons: "enter" while the monster stands at a tower, "exit" while it is up
// there. Each is bound to the tower it was shown for and grows in / shrinks out in 0.3 s.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
class SnippingTowerController;

// API
//   static get()                                  the scene's tower buttons, found on first use
//   ShowEnterButton(tower) / HideEnterButton()    the enter button, its click now climbs `tower`
//   ShowExitButton(tower) / HideExitButton()      the exit button, its click now leaves `tower`
//   EnterSnippingTower() / ExitSnippingTower()    the clicks: the tower's SetCharacterSnipping / SetCharacterToGround
class TowerGUIController : public engine::Behaviour {
  ENGINE_COMPONENT(TowerGUIController, engine::Behaviour)
 public:
  static constexpr float kButtonSeconds = 0.3f;

  static TowerGUIController* get();

  engine::Ref<engine::Button> enterButton;
  engine::Ref<engine::Button> exitButton;
  engine::Ref<SnippingTowerController> currentSnippingTower;

  void Awake() override;
  void OnDestroy() override;

  void ShowEnterButton(SnippingTowerController* snippingTowerController);
  void HideEnterButton();
  void ShowExitButton(SnippingTowerController* snippingTowerController);
  void HideExitButton();
  void EnterSnippingTower();
  void ExitSnippingTower();

 private:
  engine::Subscription enterClick_, exitClick_;
  static void ShowButton(engine::Button* button);
  static void HideButton(engine::Button* button);
};
