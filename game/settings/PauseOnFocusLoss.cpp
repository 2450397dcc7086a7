/*
 * Turns the application's focus and pause callbacks into a mute and a press of the game's own
 * pause. Losing focus does both, while a pause callback only pauses. Regaining focus lifts the
 * mute but leaves the time scale alone.
 */
#include "game/settings/PauseOnFocusLoss.h"

#include "engine/audio/Audio.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/ui/PauseOverlay.h"
#include "game/ui/UIManager.h"

ENGINE_DEFINE_COMPONENT(PauseOnFocusLoss) { f.Field("pauseOverlay", &PauseOnFocusLoss::pauseOverlay); }

void PauseOnFocusLoss::OnApplicationFocus(bool focused) {
  SetMuted(!focused);
  if (!focused) PauseIfPlaying();
}

void PauseOnFocusLoss::OnApplicationPause(bool paused) {
  if (paused) PauseIfPlaying();
}

void PauseOnFocusLoss::PauseIfPlaying() {
  GameManager* gm = GameManager::get();
  UIManager* ui = UIManager::get();
  if (!gm || !ui || gm->currentState != GameState::Playing) return;
  // The pause button's visibility decides, so a moment that hides the button is not paused from
  // here either.
  if (!ui->pauseButton || !ui->pauseButton->activeInHierarchy()) return;  // no pause at this moment of the level
  // A developer's fast-forward is undone by the first press; the second pauses.
  for (int press = 0; press < 2 && engine::Time::timeScale() != 0.f; ++press) ui->PauseGame();
  // Looked up on first need and then kept; the refresh follows the presses, when the time scale
  // has already changed.
  if (!pauseOverlay) pauseOverlay = engine::GameObject::FindObjectOfType<PauseOverlay>();
  if (pauseOverlay) pauseOverlay->Refresh();
}

void PauseOnFocusLoss::SetMuted(bool muted) {
  muted_ = muted;
  engine::Audio::SetMuted(muted);
}
