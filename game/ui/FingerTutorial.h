// The HUD's finger tutorial: the animated finger and its hint stay up exactly as long as someone asks for them
// every frame, until the tutorial is ended for good.
#pragma once
#include "engine/routine/Routine.h"

class UIManager;

// API (UIManager owns one)
//   Activate()    this frame the finger is wanted (shows it and the hint text)
//   Kill()        the finger is gone for the rest of the level
class FingerTutorial {
 public:
  explicit FingerTutorial(UIManager& hud) : hud_(hud) {}
  void Activate();
  void Kill();

 private:
  UIManager& hud_;
  bool fingerAnimationActive_ = false;
  bool deactivateFingerTutorial_ = false;
  engine::RoutineHandle fingerWatch_;
  engine::Routine Watch();
};
