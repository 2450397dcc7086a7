// The HUD's results screen after a level: the fader, the win panel with the chest-key check before it, or the
// lose panel with its header sliding in.
#pragma once
#include <string>

#include "engine/routine/Routine.h"

class UIManager;

// API (UIManager owns one)
//   Show(win)              the results of the level that just ended
//   StarsFor(healthLeft)   1 to 3 stars for the monster's health share left at the win (thirds)
//   HealthLeftPercent(share) the number of the caption under the stars ("85% HEALTH LEFT"), 0..100
class HudResults {
 public:
  explicit HudResults(UIManager& hud) : hud_(hud) {}
  void Show(bool win);
  static int StarsFor(float healthLeft);
  static int HealthLeftPercent(float healthLeft);

 private:
  UIManager& hud_;
  void ChestKeyCheck();
  void WinSequence();
  engine::Routine WinPanelAfterDelay();
  void LightStars();
};
