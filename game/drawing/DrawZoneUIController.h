// The drawing zone's own screen furniture: its slide in from the bottom, the tab that brings it back after the
// player moved it away, the instruction line (pulsing on the first level, a short hint when a button is refused),
// the finger tutorial of the first level, where the body stands while the weapon is drawn, and the masks.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}
class ShowUpAnimation;

// API
//   SetupTutorialUI()                          instruction text for the level (and its pulse on level 1)
//   OnInitialAnimationFinished()               the panel's entry animation ended: the finger shows on level 1
//   OnStartDrawing(), OnCreateCharacter(), OnCharacterKeep(), OnSendCharacter()   end the finger tutorial
//   OnPanelShow(), OnPanelHide()               the panel was unblocked / blocked
//   ShowAllMasks(), HideAllMasks()
//   SetInstructions(key)                       the instruction line (a text key)
//   ShowHint(key)                              a refused button says why: the line shakes and shows it a while
//   OnNothingDrawn(), OnNoWeapon()             the hints of NEXT with no part and FIGHT! with no weapon
//   IsZoneInPlace()                            the zone stands where it slid to (strokes start only then)
class DrawZoneUIController : public engine::Behaviour {
  ENGINE_COMPONENT(DrawZoneUIController, engine::Behaviour)
 public:
  engine::Ref<engine::Text> drawInstructions;
  std::string defaultInstructionsText = "DRAW_BODY";  // text keys, these four
  std::string firstLevelInstructionsText = "DRAW_BODY_FIRST_LEVEL";
  float drawInstructionsAnimationTime = 0.6f;  // seconds per half pulse
  float drawInstructionsAnimationSize = 0.08f;  // growth at the pulse's peak, a fraction of the size
  engine::Ref<engine::GameObject> fingerAnimation;
  engine::Ref<engine::GameObject> headTutorialPlaceholder;
  engine::Ref<engine::Transform> weaponBodyPositionPlaceholder;
  engine::Ref<engine::GameObject> topMask, leftMask, botMask;
  bool tutorialActivated = true;
  engine::Ref<ShowUpAnimation> entryAnimation;   // the zone's slide in; its up place fills the canvas
  engine::Ref<engine::GameObject> returnTab;     // shown while the zone is moved down: tap to bring it back
  std::string nothingDrawnHint = "HINT_DRAW_BODY_FIRST";
  std::string noWeaponHint = "HINT_DRAW_WEAPON_FIRST";
  float hintSeconds = 1.8f;
  engine::Color hintColor = engine::Color(1.f, 0.72f, 0.f, 1.f);

  void Start() override;
  void Update() override;

  void SetupTutorialUI();
  void OnInitialAnimationFinished();
  void OnStartDrawing() { EndFingerTutorial(); }
  void OnCreateCharacter() { EndFingerTutorial(); }
  void OnCharacterKeep() { EndFingerTutorial(); }
  void OnSendCharacter() { EndFingerTutorial(); }
  void OnPanelShow();
  void OnPanelHide();
  void ShowAllMasks() { SetMasks(true); }
  void HideAllMasks() { SetMasks(false); }
  void SetInstructions(const std::string& text);
  void ShowHint(const std::string& text);
  void OnNothingDrawn() { ShowHint(nothingDrawnHint); }
  void OnNoWeapon() { ShowHint(noWeaponHint); }
  bool IsZoneInPlace() const;

 private:
  std::string instructionText_;  // what the line says when no hint shows
  engine::RoutineHandle hint_;
  engine::Color restColor_;
  engine::Routine RestoreInstructionsAfter(float seconds);
  void FitEntryToCanvas();
  void EndFingerTutorial();
  void SetMasks(bool on);
  static bool OnFirstLevel();
};
