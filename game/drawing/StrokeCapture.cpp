#include "game/drawing/StrokeCapture.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/DrawZoneUIController.h"
#include "game/drawing/DrawingScene.h"
#include "game/drawing/IDrawingHud.h"
#include "game/drawing/WeaponMaker.h"

using namespace engine;

void StrokeCapture::Update() {
  if (Input::touchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Began && dm_.state().isInsideMargins)
      // A finger coming down again over a stroke that ended while blocked carries that stroke on.
      phase_ = isDrawing() ? Phase::Drawing : Phase::Armed;
    else if (phase_ == Phase::Armed)
      phase_ = Phase::Idle;  // the start belongs to the frame the finger came down in
    if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) && phase_ == Phase::Drawing)
      phase_ = Phase::Lifted;
  }
  if (dm_.state().blockDrawing) return;
  // Strokes belong to the drawing phases; a touch while rigging or playing draws nothing.
  const GamePhase p = dm_.state().currentGamePhase;
  const bool drawingPhase = p == GamePhase::DRAW_CHARACTER || p == GamePhase::DRAW_WEAPON;
  if (phase_ == Phase::Armed && drawingPhase) Start();
  if (phase_ == Phase::Lifted) {
    Finish();
    return;
  }
  if (phase_ == Phase::Drawing && lineRenderer_) Extend();
}

void StrokeCapture::Start() {
  currentInkBlock_ = 0.f;
  if (dm_.drawZoneUIController) dm_.drawZoneUIController->OnStartDrawing();
  if (!dm_.state_.analyticsSent) dm_.SendStartEvents();
  const bool body = dm_.state_.currentGamePhase == GamePhase::DRAW_CHARACTER;
  distanceOffsetForWeaponPhase_ = body ? 0.f : dm_.weaponDrawOffset;

  const Vector3 at = dm_.GetCurrentDrawPos();
  Camera* c = dm_.cam.get();
  const Quaternion rotation = c ? c->transform()->rotation() : Quaternion();
  GameObject* line = nullptr;
  if (dm_.linePrefab) {
    line = Instantiate(dm_.linePrefab.get(), at, rotation, c ? c->transform() : nullptr);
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
  brushDrawingClone_ = line;
  lineRenderer_ = lr;
  lastdrawPos_ = at;
  lr->startColor = dm_.state_.currentSelectedColor;
  lr->endColor = dm_.state_.currentSelectedColor;
  if (dm_.lineMaterial) lr->setSharedMaterial(dm_.lineMaterial);
  phase_ = Phase::Drawing;
  vertexCount_ = 1;
  if (body) {
    lr->startWidth = dm_.strokeWidth;
    lr->endWidth = dm_.strokeWidth * 0.5f;
    if (dm_.keepMonsterButton && dm_.keepMonsterButton->activeSelf()) {
      Ref<GameObject> button = dm_.keepMonsterButton;
      Tweens::Scale(button->transform(), 0.f, 0.2f).OnComplete([button] {
        if (button) button->SetActive(false);
      });
    }
  } else {
    lr->startWidth = dm_.strokeWidth * 0.5f;
    lr->endWidth = dm_.strokeWidth * 0.5f;
  }
  drawPos_ = at;
}

void StrokeCapture::Extend() {
  drawPos_ = dm_.GetCurrentDrawPos();
  currentVibrationTimer_ += Time::unscaledDeltaTime();
  const float dx = drawPos_.x - lastdrawPos_.x, dy = drawPos_.y - lastdrawPos_.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  LineRenderer* lr = lineRenderer_.get();
  float& usedInk = dm_.state_.usedInk;
  if (distance >= DrawManager::kMinPointDistance || lr->positionCount() == 0) {
    ++vertexCount_;
    lr->setPositionCount(vertexCount_);
    const Vector3 local = lr->useWorldSpace ? drawPos_ : lr->transform()->InverseTransformPoint(drawPos_);
    lr->SetPosition(vertexCount_ - 1, local);
    lastdrawPos_ = drawPos_;
    const float ink = distance * dm_.inkPerNode;
    usedInk += ink;
    currentInkBlock_ += ink;
    const float limit = dm_.CurrentInkLimit();
    if (IDrawingHud* hud = DrawingScene::Hud()) hud->SetTintFill(limit - usedInk, limit);
    if (currentVibrationTimer_ >= dm_.vibrationInterval) {
      Haptics::Play(HapticKind::Light);
      currentVibrationTimer_ = 0.f;
    }
  }
  if (!dm_.state_.isInsideMargins || usedInk >= dm_.CurrentInkLimit()) Finish();
}

void StrokeCapture::Finish() {
  phase_ = Phase::Idle;
  if (LineRenderer* lr = lineRenderer_.get()) {
    const int points = lr->positionCount();
    bool handed = false;
    Transform* parent = dm_.bodyMakingContainer.get();
    const MaterialPtr& material = dm_.state_.currentSelectedMaterial;
    if (dm_.state_.currentGamePhase == GamePhase::DRAW_CHARACTER) {
      if (points >= 1 && dm_.characterMaker) {
        dm_.characterMaker->AddCharacterPart(lr, material, parent, currentInkBlock_);
        handed = true;
      }
    } else if (points > 2 && dm_.weaponMaker) {
      dm_.weaponMaker->AddWeaponPart(lr, material, parent, currentInkBlock_);
      handed = true;
    }
    if (handed) dm_.state_.isSomethingDrawn = true;
    Destroy(lr->gameObject());
  }
  lineRenderer_ = nullptr;
  brushDrawingClone_ = nullptr;
}

void StrokeCapture::LeaveArea() {
  if (phase_ == Phase::Drawing) Finish();
}

void StrokeCapture::Drop() {
  if (!isDrawing()) return;
  phase_ = Phase::Idle;
  if (brushDrawingClone_) Destroy(brushDrawingClone_.get());
  brushDrawingClone_ = nullptr;
  lineRenderer_ = nullptr;
}
