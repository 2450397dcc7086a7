// The drawing panel's own screen furniture: the instruction line (pulsing on the first level), the finger
// tutorial of the first level, where the body stands while the weapon is drawn, and the masks around the panel.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Text;
}

// API
//   SetupTutorialUI()                          instruction text for the level (and its pulse on level 1)
//   OnInitialAnimationFinished()               the panel's entry animation ended: the finger shows on level 1
//   OnStartDrawing(), OnCreateCharacter(), OnCharacterKeep(), OnSendCharacter()   end the finger tutorial
//   OnPanelShow(), OnPanelHide()               the panel was unblocked / blocked
//   ShowAllMasks(), HideAllMasks()
//   SetInstructions(text)                      the instruction line
class DrawZoneUIController : public engine::Behaviour {
  ENGINE_COMPONENT(DrawZoneUIController, engine::Behaviour)
 public:
  engine::Ref<engine::Text> drawInstructions;
  std::string defaultInstructionsText = "Draw Your Monster";
  std::string firstLevelInstructionsText = "Draw him a body";
  float drawInstructionsAnimationTime = 0.6f;  // seconds per half pulse
  float drawInstructionsAnimationSize = 0.08f;  // growth at the pulse's peak, a fraction of the size
  engine::Ref<engine::GameObject> fingerAnimation;
  engine::Ref<engine::GameObject> headTutorialPlaceholder;
  engine::Ref<engine::Transform> weaponBodyPositionPlaceholder;
  engine::Ref<engine::GameObject> topMask, leftMask, botMask;
  bool tutorialActivated = true;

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

 private:
  void EndFingerTutorial();
  void SetMasks(bool on);
  static bool OnFirstLevel();
};
