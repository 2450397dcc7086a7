// The pause screen over a paused fight: the game dimmed, "Paused", resume, and a restart that asks first,
// since restarting throws the drawn monster away.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class UIManager;

// API (bound in the HUD data)
//   Refresh()          shows the overlay while the game is paused (time scale 0), hides it otherwise
//   Resume()           unpauses through the HUD and hides the overlay
//   AskRestart()       the confirmation in place of the pause buttons
//   CancelRestart()    back to the pause buttons
//   ConfirmRestart()   restarts the level through the HUD (the monster is dropped)
class PauseOverlay : public engine::Behaviour {
  ENGINE_COMPONENT(PauseOverlay, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> overlay;       // the dimmed screen with "Paused"
  engine::Ref<engine::GameObject> pauseButtons;  // resume and restart
  engine::Ref<engine::GameObject> confirmPanel;  // "Restart the level?" yes / no
  engine::Ref<UIManager> hud;                    // empty: the scene's HUD

  void Start() override;

  void Refresh();
  void Resume();
  void AskRestart();
  void CancelRestart();
  void ConfirmRestart();

  bool shown() const { return overlay && overlay->activeSelf(); }

 private:
  UIManager* Hud();
  void ShowButtons(bool confirming);
};
