/*
 * Drives the drawing zone's entry slide, return tab, instruction line, first-level finger and
 * masks. Start fits the slide's target to the canvas before it sets the slide going; Update and
 * IsZoneInPlace then compare the zone's height with that same target. The instruction line has a
 * lasting text in instructionText_ and a passing hint, which a routine replaces after a wait.
 * SetInstructions, ShowHint and that routine share hint_ and restColor_, so a change to one must
 * keep the other two in step. The pulse and the finger steps do nothing unless the shown level is
 * 1.
 */
#include "game/drawing/DrawZoneUIController.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Shown.h"
#include "game/drawing/DrawingScene.h"
#include "game/fx/ShowUpAnimation.h"
#include "game/flow/GameManager.h"
#include "game/studio/AutoLocalizedText.h"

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
      .Field("entryAnimation", &DrawZoneUIController::entryAnimation)
      .Field("returnTab", &DrawZoneUIController::returnTab)
      .Field("nothingDrawnHint", &DrawZoneUIController::nothingDrawnHint)
      .Field("noWeaponHint", &DrawZoneUIController::noWeaponHint)
      .Field("hintSeconds", &DrawZoneUIController::hintSeconds)
      .Field("hintColor", &DrawZoneUIController::hintColor)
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

namespace {
// Shared by IsZoneInPlace and Update so that they agree. With a target of 0, a zone at -0.4 is in
// place and one at -0.6 counts as moved down.
constexpr float kInPlaceTolerance = 0.5f;  // canvas units
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeStrength = 14.f;
constexpr int kShakeJolts = 14;

// Null both for a missing animation and for one whose transform is no RectTransform; callers test
// the result.
engine::RectTransform* RectOf(ShowUpAnimation* anim) {
  return anim ? dynamic_cast<engine::RectTransform*>(anim->transform()) : nullptr;
}
}  // namespace

void DrawZoneUIController::Start() {
  if (!entryAnimation) return;
  FitEntryToCanvas();
  entryAnimation->Movement();
}

// The zone hangs below the canvas by its anchors; its up place is the offset that puts its bottom on the
// canvas's bottom whatever the screen's height, so a tall phone neither cuts the buttons off nor leaves a gap.
void DrawZoneUIController::FitEntryToCanvas() {
  RectTransform* rect = RectOf(entryAnimation.get());
  if (!rect) return;
  const float height = rect->parentRect().height;
  // Without a parent height there is nothing to measure by, so the authored positions stay.
  if (height <= 0.f) return;
  // With anchorMin.y at -0.5 and a parent 1920 high, the up place is 960.
  const float up = -rect->anchorMin().y * height;
  ShowUpAnimation& anim = *entryAnimation;
  // Shifted before finalPosition.y is overwritten, because the shift is the difference from the
  // old value. With 800 and 900 authored and up at 960, the banner place becomes 1060 and keeps
  // its gap of 100; in the other order the shift would be 0.
  anim.finalPositionWithBanner.y += up - anim.finalPosition.y;
  anim.finalPosition.y = up;
}

bool DrawZoneUIController::IsZoneInPlace() const {
  // A zone with no entry animation counts as in place, so strokes aren't held back. One whose
  // animation has no RectTransform never does.
  if (!entryAnimation) return true;
  const RectTransform* rect = RectOf(entryAnimation.get());
  return entryAnimation->alreadyMoved && rect &&
         std::abs(rect->anchoredPosition().y - entryAnimation->finalPosition.y) <= kInPlaceTolerance;
}

void DrawZoneUIController::Update() {
  if (!returnTab || !entryAnimation) return;
  const RectTransform* rect = RectOf(entryAnimation.get());
  // Only a zone below its target counts, and alreadyMoved keeps the tab hidden during the first
  // slide in.
  const bool below = entryAnimation->alreadyMoved && rect &&
                     rect->anchoredPosition().y < entryAnimation->finalPosition.y - kInPlaceTolerance;
  if (returnTab->activeSelf() != below) returnTab->SetActive(below);
}

void DrawZoneUIController::SetInstructions(const std::string& text) {
  // Stored even when there is no line to show it, and it is what a hint gives way to later.
  instructionText_ = text;
  Text* line = drawInstructions.get();
  // A running hint is cancelled, or its routine would still fire later; the line gets its resting
  // colour back at once.
  if (hint_) {
    StopRoutine(hint_);
    if (line) line->color = restColor_;
  }
  ZelvoGames::AutoLocalizedText::Show(line, text, {}, text);
}

void DrawZoneUIController::ShowHint(const std::string& text) {
  Text* line = drawInstructions.get();
  // Without a line the refusal gives no haptic either.
  if (!line) return;
  Haptics::Play(HapticKind::Failure);
  if (!hint_) restColor_ = line->color;  // a hint over a hint keeps the line's own colour
  // The earlier wait must stop, or it would cut the new hint short. With hintSeconds at 1.8, hints
  // at 0 and 1 second end together at 2.8.
  StopRoutine(hint_);
  ZelvoGames::AutoLocalizedText::Show(line, text, {}, text);
  line->color = hintColor;
  // Shaking the parent leaves the first-level pulse on the line's own transform alone; the line
  // itself is the fallback when it has no parent.
  Transform* panel = line->transform()->parent() ? line->transform()->parent() : line->transform();
  // Ends a shake still running, so that repeated taps don't start the next one from a displaced
  // panel.
  Tweens::Complete(panel);
  Tweens::ShakePosition(panel, kShakeSeconds, Vector3(kShakeStrength, 0.f, 0.f), kShakeJolts);
  hint_ = StartRoutine(RestoreInstructionsAfter(hintSeconds));
}

Routine DrawZoneUIController::RestoreInstructionsAfter(float seconds) {
  co_await Wait::Seconds(seconds);
  // Cleared so that the next hint reads the line's colour afresh.
  hint_ = {};
  if (Text* line = drawInstructions.get()) {
    ZelvoGames::AutoLocalizedText::Show(line, instructionText_, {}, instructionText_);
    line->color = restColor_;
  }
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
    // A scale of 1 with a size of 0.08 swings between 1 and 1.08 without end.
    Tweens::Scale(t, t->localScale() * (1.f + drawInstructionsAnimationSize), drawInstructionsAnimationTime)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
}

void DrawZoneUIController::OnInitialAnimationFinished() {
  if (!OnFirstLevel()) return;
  if (fingerAnimation) fingerAnimation->SetActive(true);
  // The second argument keeps the world placement, so the placeholder doesn't jump when its parent
  // changes.
  if (headTutorialPlaceholder) headTutorialPlaceholder->transform()->SetParent(transform(), true);
}

void DrawZoneUIController::EndFingerTutorial() {
  if (!OnFirstLevel()) return;
  // Once this is false, OnPanelShow no longer brings the finger back. OnPanelHide leaves the flag
  // alone, so merely blocking the panel doesn't end the tutorial.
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
