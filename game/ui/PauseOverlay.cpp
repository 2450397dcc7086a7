/*
 * Shows or hides the pause screen from the engine's time scale, which is the one source of the
 * paused state; no flag is kept here. Refresh copies that state to the overlay, and the restart
 * buttons switch between two panels that ShowButtons keeps opposite. Resuming and restarting
 * themselves are handed to UIManager.
 */
#include "game/ui/PauseOverlay.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "game/ui/UIManager.h"

ENGINE_DEFINE_COMPONENT(PauseOverlay) {
  f.Field("overlay", &PauseOverlay::overlay)
      .Field("pauseButtons", &PauseOverlay::pauseButtons)
      .Field("confirmPanel", &PauseOverlay::confirmPanel)
      .Field("hud", &PauseOverlay::hud)
      .Method("Refresh", &PauseOverlay::Refresh)
      .Method("Resume", &PauseOverlay::Resume)
      .Method("AskRestart", &PauseOverlay::AskRestart)
      .Method("CancelRestart", &PauseOverlay::CancelRestart)
      .Method("ConfirmRestart", &PauseOverlay::ConfirmRestart);
}

namespace {
// Skips empty references and objects already in the wanted state.
void Show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void PauseOverlay::Start() { Refresh(); }

UIManager* PauseOverlay::Hud() {
  if (!hud) hud = UIManager::get();
  return hud.get();
}

void PauseOverlay::ShowButtons(bool confirming) {
  Show(pauseButtons.get(), !confirming);
  Show(confirmPanel.get(), confirming);
}

void PauseOverlay::Refresh() {
  const bool paused = engine::Time::timeScale() == 0.f;
  Show(overlay.get(), paused);
  ShowButtons(false);
}

// The HUD is called only while the time scale is 0. Refresh then reads the scale again, so the
// overlay follows what the HUD really did.
void PauseOverlay::Resume() {
  if (engine::Time::timeScale() == 0.f)
    if (UIManager* ui = Hud()) ui->PauseGame();
  Refresh();
}

void PauseOverlay::AskRestart() {
  if (shown()) ShowButtons(true);
}

void PauseOverlay::CancelRestart() { ShowButtons(false); }

// The panels go back to the pause buttons before the restart call, so the question isn't left
// open.
void PauseOverlay::ConfirmRestart() {
  ShowButtons(false);
  if (UIManager* ui = Hud()) ui->OnRestartGame();
}
