// What the drawing screen asks of the HUD: the ink bar, the end of the drawing-zone moves, the level title.
// The HUD component implements it; the drawing flow finds it in the loaded scenes and skips the calls without one.
#pragma once

class IDrawingHud {
 public:
  virtual ~IDrawingHud() = default;
  virtual void SetTintFill(float currentFill, float maxFill) = 0;  // ink bar fill = current / max
  virtual void ResetTintFill() = 0;                                // ink bar full
  virtual void OnRiggingPhase() = 0;    // the drawing zone can no longer be moved away
  virtual void OnCharacterDrawn() = 0;  // the body is drawn: the drawing-zone backdrop goes
  virtual void HideTintLimitPanel() = 0;
  virtual void HideLevelText(float delay) = 0;
  virtual bool IsDrawZoneMovedAway() const = 0;  // the player tapped the drawing zone out of the way
};
