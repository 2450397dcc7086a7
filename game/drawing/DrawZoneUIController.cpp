#include "game/drawing/DrawZoneUIController.h"

#include "engine/content/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/drawing/DrawingScene.h"
#include "game/flow/GameManager.h"

using namespace engine;

ENGINE_DEFINE_COMPONENT(DrawZoneUIController) {
  f.Field("drawInstructions", &DrawZoneUIController::drawInstructions)
      .Field("defaultInstructionsText", &DrawZoneUIController::defaultInstructionsText)
      .Field("firstLevelInstructionsText", &DrawZoneUIController::firstLevelInstructionsText)
      .Field("drawInstructionsAnimationTime", &DrawZoneUIController::drawInstructionsAnimationTime)
      .Field("drawInstructionsAnimationSize", &DrawZoneUIController::drawInstructionsAnimationSize)
      .Field("fingerAnimation", &DrawZoneUIController::fingerAnimation)
      .Field("headTutorialPlaceholder", &DrawZoneUIController::headTutorialPlaceholder)
      .Field("weaponBodyPositionPlaceholder", &DrawZoneUIController::weaponBodyPositionPlaceholder)
      .Field("topMask", &DrawZoneUIController::topMask)
      .Field("leftMask", &DrawZoneUIController::leftMask)
      .Field("botMask", &DrawZoneUIController::botMask)
      .Field("tutorialActivated", &DrawZoneUIController::tutorialActivated)
      .Method("SetupTutorialUI", &DrawZoneUIController::SetupTutorialUI)
      .Method("OnInitialAnimationFinished", &DrawZoneUIController::OnInitialAnimationFinished)
      .Method("OnStartDrawing", &DrawZoneUIController::OnStartDrawing)
      .Method("OnCreateCharacter", &DrawZoneUIController::OnCreateCharacter)
      .Method("OnCharacterKeep", &DrawZoneUIController::OnCharacterKeep)
      .Method("OnSendCharacter", &DrawZoneUIController::OnSendCharacter)
      .Method("OnPanelShow", &DrawZoneUIController::OnPanelShow)
      .Method("OnPanelHide", &DrawZoneUIController::OnPanelHide)
      .Method("ShowAllMasks", &DrawZoneUIController::ShowAllMasks)
      .Method("HideAllMasks", &DrawZoneUIController::HideAllMasks);
}

bool DrawZoneUIController::OnFirstLevel() { return GameManager::ShownLevel() == 1; }

void DrawZoneUIController::SetInstructions(const std::string& text) {
  if (drawInstructions) drawInstructions->text = text;
}

void DrawZoneUIController::SetupTutorialUI() {
  if (!OnFirstLevel()) {
    SetInstructions(defaultInstructionsText);
    return;
  }
  SetInstructions(firstLevelInstructionsText);
  if (Text* text = drawInstructions.get()) {
    // A uniform pulse: stretching x alone squashed the letters.
    Transform* t = text->transform();
    Tweens::Scale(t, t->localScale() * (1.f + drawInstructionsAnimationSize), drawInstructionsAnimationTime)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
}

void DrawZoneUIController::OnInitialAnimationFinished() {
  if (!OnFirstLevel()) return;
  if (fingerAnimation) fingerAnimation->SetActive(true);
  if (headTutorialPlaceholder) headTutorialPlaceholder->transform()->SetParent(transform(), true);
}

void DrawZoneUIController::EndFingerTutorial() {
  if (!OnFirstLevel()) return;
  tutorialActivated = false;
  if (fingerAnimation) fingerAnimation->SetActive(false);
}

void DrawZoneUIController::OnPanelHide() {
  if (OnFirstLevel() && fingerAnimation) fingerAnimation->SetActive(false);
}

void DrawZoneUIController::OnPanelShow() {
  if (OnFirstLevel() && tutorialActivated && fingerAnimation) fingerAnimation->SetActive(true);
}

void DrawZoneUIController::SetMasks(bool on) {
  for (auto* mask : {topMask.get(), leftMask.get(), botMask.get()})
    if (mask) mask->SetActive(on);
}
