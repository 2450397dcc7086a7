// DrawManager: the stroke half (finger to polyline within the ink budget) and the start-of-level events.
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/DrawZoneUIController.h"
#include "game/drawing/DrawingScene.h"
#include "game/drawing/IDrawingHud.h"
#include "game/drawing/WeaponMaker.h"
#include "game/studio/PrefKeys.h"
#include "game/studio/ZelvoUtilities.h"

using namespace engine;

float DrawManager::CurrentInkLimit() const {
  return currentGamePhase == GamePhase::DRAW_CHARACTER ? inkLimit : weaponInkLimit;
}

Vector3 DrawManager::GetCurrentDrawPos() const {
  Vector2 screen = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
  // GetCurrentDrawPos reads distanceOffsetForWeaponPhase here, so the offset must be set before a
  // stroke takes its first position.
  const float depth = drawLineDistance - distanceOffsetForWeaponPhase - canvasDrawingZIncrement;
  Camera* c = cam.get();
  if (!c) return Vector3(screen.x, screen.y, depth);
  return c->ScreenToWorldPoint(Vector3(screen.x, screen.y, depth));
}

void DrawManager::ResetTintFill() {
  usedInk = 0.f;
  if (IDrawingHud* hud = DrawingScene::Hud()) hud->ResetTintFill();
}

void DrawManager::Update() {
  // Leaves before any touch is read, so startDraw and endDraw keep their last values while time
  // stands still or rigging runs.
  if (Time::timeScale() == 0.f || riggingPhase) return;
  if (Input::touchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    // Only a touch that begins inside the margins arms a stroke. Any later phase clears startDraw
    // again, so a finger that lands outside and slides in draws nothing.
    if (t.phase == TouchPhase::Began && isInsideMargins) {
      startDraw = true;
      endDraw = false;
    } else {
      startDraw = false;
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) endDraw = true;
  }
  // Comes after the touch flags, so they stay current while drawing is blocked, but no stroke is
  // started, extended or finished.
  if (blockDrawing) return;
  // Strokes belong to the drawing phases; a touch while rigging or playing draws nothing.
  const bool drawingPhase =
      currentGamePhase == GamePhase::DRAW_CHARACTER || currentGamePhase == GamePhase::DRAW_WEAPON;
  if (startDraw && !isDrawing && drawingPhase) StartStroke();
  if (endDraw) {
    // A touch that ended without a stroke leaves endDraw set; the next touch that begins inside
    // the margins clears it.
    if (!isDrawing) return;
    FinishStroke();
    return;
  }
  if (isDrawing && lineRenderer) ExtendStroke();
}

void DrawManager::StartStroke() {
  startDraw = false;
  currentInkBlock = 0.f;
  if (drawZoneUIController) drawZoneUIController->OnStartDrawing();
  if (!analyticsSent) SendStartEvents();
  // Set before GetCurrentDrawPos below, which uses it for the depth; otherwise a weapon stroke
  // would start at the previous phase's depth.
  distanceOffsetForWeaponPhase = currentGamePhase == GamePhase::DRAW_CHARACTER ? 0.f : weaponDrawOffset;

  const Vector3 at = GetCurrentDrawPos();
  Camera* c = cam.get();
  const Quaternion rotation = c ? c->transform()->rotation() : Quaternion();
  GameObject* line = nullptr;
  if (linePrefab) {
    // The line hangs under the camera and takes its rotation, so a stroke held in local space
    // follows the camera.
    line = Instantiate(linePrefab.get(), at, rotation, c ? c->transform() : nullptr);
    line->SetActive(true);
  } else {
    line = GameObject::Create("Line", c ? c->transform() : nullptr);
    line->transform()->SetPositionAndRotation(at, rotation);
  }
  LineRenderer* lr = line->GetComponent<LineRenderer>();
  if (!lr) {
    lr = line->AddComponent<LineRenderer>();
    lr->useWorldSpace = false;
  }
  brushDrawingClone = line;
  lineRenderer = lr;
  lastdrawPos = at;
  lr->startColor = currentSelectedColor;
  lr->endColor = currentSelectedColor;
  if (lineMaterial) lr->setSharedMaterial(lineMaterial);
  isDrawing = true;
  // Counting from 1 makes the first ExtendStroke set two positions and write index 1.
  vertexCount = 1;
  if (currentGamePhase == GamePhase::DRAW_CHARACTER) {
    lr->startWidth = strokeWidth;
    lr->endWidth = strokeWidth * 0.5f;
    if (keepMonsterButton && keepMonsterButton->activeSelf()) {
      // The lambda holds its own Ref, so it can check that the button still exists when the shrink
      // ends 0.2 seconds later.
      Ref<GameObject> button = keepMonsterButton;
      Tweens::Scale(keepMonsterButton->transform(), 0.f, 0.2f).OnComplete([button] {
        if (button) button->SetActive(false);
      });
    }
  } else {
    lr->startWidth = strokeWidth * 0.5f;
    lr->endWidth = strokeWidth * 0.5f;
  }
  drawPos = at;
}

void DrawManager::ExtendStroke() {
  drawPos = GetCurrentDrawPos();
  currentVibrationTimer += Time::unscaledDeltaTime();
  // Only x and y count; a change in depth costs no ink.
  const float dx = drawPos.x - lastdrawPos.x, dy = drawPos.y - lastdrawPos.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  LineRenderer* lr = lineRenderer.get();
  // A shorter move leaves lastdrawPos alone, so slow movement adds up until it reaches the
  // threshold. An empty line takes a point at any distance, which lets a tap without movement
  // leave one.
  if (distance >= kMinPointDistance || lr->positionCount() == 0) {
    ++vertexCount;
    lr->setPositionCount(vertexCount);
    const Vector3 local = lr->useWorldSpace ? drawPos : lr->transform()->InverseTransformPoint(drawPos);
    lr->SetPosition(vertexCount - 1, local);
    lastdrawPos = drawPos;
    // Ink is charged by length: 0.5 units at an inkPerNode of 2 cost 1. It goes to the level's
    // total and to this stroke's own share, which FinishStroke hands to the maker.
    const float ink = distance * inkPerNode;
    usedInk += ink;
    currentInkBlock += ink;
    const float limit = CurrentInkLimit();
    // The last segment can overshoot, so the remainder may be negative: a limit of 10 with 10.3
    // used passes -0.3.
    if (IDrawingHud* hud = DrawingScene::Hud()) hud->SetTintFill(limit - usedInk, limit);
    // The timer runs on unscaled time every frame, but a pulse comes only with a new point, so a
    // resting finger doesn't vibrate.
    if (currentVibrationTimer >= vibrationInterval) {
      Haptics::Play(HapticKind::Light);
      currentVibrationTimer = 0.f;
    }
  }
  // Tested after the point is added, so the segment that uses up the budget is still part of the
  // stroke.
  if (!isInsideMargins || usedInk >= CurrentInkLimit()) {
    endDraw = true;
    isDrawing = false;
    FinishStroke();
  }
}

void DrawManager::FinishStroke() {
  isDrawing = false;
  if (LineRenderer* lr = lineRenderer.get()) {
    const int points = lr->positionCount();
    bool handed = false;
    if (currentGamePhase == GamePhase::DRAW_CHARACTER) {
      // A body part is made from a single point, so a tap counts; a weapon below needs at least
      // three points.
      if (points >= 1 && characterMaker) {
        characterMaker->AddCharacterPart(lr, currentSelectedMaterial, bodyMakingContainer.get(), currentInkBlock);
        handed = true;
      }
    } else if (points > 2 && weaponMaker) {
      weaponMaker->AddWeaponPart(lr, currentSelectedMaterial, bodyMakingContainer.get(), currentInkBlock);
      handed = true;
    }
    if (handed) isSomethingDrawn = true;
    // The line goes whether or not a maker took it. A weapon stroke that was too short vanishes,
    // but its ink stays spent in usedInk.
    Destroy(lr->gameObject());
  }
  lineRenderer = nullptr;
  brushDrawingClone = nullptr;
  endDraw = false;
}

// Abandons the stroke without making a part. The ink already used is not given back.
void DrawManager::DropStroke() {
  if (!isDrawing) return;
  isDrawing = false;
  if (brushDrawingClone) Destroy(brushDrawingClone.get());
  brushDrawingClone = nullptr;
  lineRenderer = nullptr;
}

void DrawManager::OnApplicationPause(bool) { DropStroke(); }

void DrawManager::SetIsInsideMargins(bool isInside) {
  isInsideMargins = isInside;
  // When endDraw is already set, the stroke is left for Update to finish.
  if (!isInside && isDrawing && !endDraw) {
    endDraw = true;
    isDrawing = false;
    FinishStroke();
  }
}

void DrawManager::SendStartEvents() {
  if (currentGamePhase == GamePhase::DRAW_CHARACTER) reusingPreviousCharacter = false;
  const int slot = DrawingScene::LevelSlot();
  const std::string level = ZelvoGames::ZelvoUtilities::Zerotize(DrawingScene::ShownLevel());
  const bool send = DrawingScene::SendAnalyticsEvents();
  // The slot is stored even when analytics are on; only the log lines depend on that setting.
  if (slot != Prefs::GetInt(PrefKeys::LastLevel, -1)) {
    if (!send) Debug::Log("<b>GA</b> UniqueStart_Level_" + level + "_r" + std::to_string(slot));
    Prefs::SetInt(PrefKeys::LastLevel, slot);
  }
  if (!send) Debug::Log("<b>[Velka Events] </b>Start: Level_" + level + "_r" + std::to_string(slot));
  analyticsSent = true;
}
