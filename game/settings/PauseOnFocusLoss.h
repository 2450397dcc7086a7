// Losing the window's focus (or minimising) mid-fight pauses the game behind the pause screen, as the pause
// button does, so the player comes back to a fight that waited; the game stays paused until resumed there.
// While the window has no focus the game is also silent.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PauseOverlay;

// API
//   pauseOverlay              the pause screen to show (content); empty: the scene's
//   PauseIfPlaying()          pauses a running fight; nothing in the menus, the results or when already paused
//   muted()                   the window has no focus
class PauseOnFocusLoss : public engine::Behaviour {
  ENGINE_COMPONENT(PauseOnFocusLoss, engine::Behaviour)
 public:
  engine::Ref<PauseOverlay> pauseOverlay;

  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  void PauseIfPlaying();
  bool muted() const { return muted_; }

 private:
  void SetMuted(bool muted);
  bool muted_ = false;
};
