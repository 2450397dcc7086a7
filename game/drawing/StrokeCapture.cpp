#include "game/drawing/StrokeCapture.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
#include "game/fx/SoundCues.h"

using namespace engine;

namespace {
constexpr float kScratchLowPitch = 0.6f;    // the scratch's rate with no ink left (full ink: 1)
constexpr float kScratchRestVolume = 0.2f;  // while the finger rests on the paper
// The point where the way from `from` (inside) to `to` leaves `area`: the stroke ends on the area's edge.
Vector2 ClipToArea(Vector2 from, Vector2 to, const Rect& area) {
  const Vector2 lo = area.min(), hi = area.max();
  auto clamp = [&](Vector2 p) { return Vector2(std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)); };
  from = clamp(from);
  float t = 1.f;
  const Vector2 d = to - from;
  if (to.x < lo.x) t = std::min(t, (lo.x - from.x) / d.x);
  if (to.x > hi.x) t = std::min(t, (hi.x - from.x) / d.x);
  if (to.y < lo.y) t = std::min(t, (lo.y - from.y) / d.y);
  if (to.y > hi.y) t = std::min(t, (hi.y - from.y) / d.y);
  return clamp(from + d * std::max(t, 0.f));
}

float StrokeLength(const LineRenderer& line) {
  float length = 0.f;
  for (int i = 1; i < line.positionCount(); ++i) length += (line.GetPosition(i) - line.GetPosition(i - 1)).magnitude();
  return length;
}
}  // namespace

void StrokeCapture::Update() {
  if (Input::touchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    // A finger that comes down while the zone slides (in, away or back) is bringing the zone back, not drawing.
    const bool zoneInPlace = !dm_.drawZoneUIController || dm_.drawZoneUIController->IsZoneInPlace();
    if (t.phase == TouchPhase::Began && dm_.state().isInsideMargins && zoneInPlace)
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

  lastScreen_ = dm_.CurrentScreenPoint();
  const Vector3 at = dm_.DrawPosAt(lastScreen_);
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
  EndScratch();
  scratch_ = SoundCues::Hold("StrokeDrawing");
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
  Vector2 screen = dm_.CurrentScreenPoint();
  // A finger past the area's edge ends the stroke on the edge, not a frame's travel beyond it.
  const std::optional<Rect> area = dm_.DrawAreaScreenRect();
  const bool outside = area && !area->Contains(screen);
  if (outside) screen = ClipToArea(lastScreen_, screen, *area);
  drawPos_ = dm_.DrawPosAt(screen);
  currentVibrationTimer_ += Time::unscaledDeltaTime();
  const float dx = drawPos_.x - lastdrawPos_.x, dy = drawPos_.y - lastdrawPos_.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  LineRenderer* lr = lineRenderer_.get();
  float& usedInk = dm_.state_.usedInk;
  const bool moved = distance >= DrawManager::kMinPointDistance || lr->positionCount() == 0;
  {
    // The pen sounds while it moves, and the lower the less ink is left.
    const float limit = dm_.CurrentInkLimit();
    const float left = limit > 0.f ? std::clamp((limit - usedInk) / limit, 0.f, 1.f) : 0.f;
    SoundCues::Bend(scratch_, kScratchLowPitch + (1.f - kScratchLowPitch) * left, moved ? 1.f : kScratchRestVolume);
  }
  if (moved) {
    ++vertexCount_;
    lr->setPositionCount(vertexCount_);
    const Vector3 local = lr->useWorldSpace ? drawPos_ : lr->transform()->InverseTransformPoint(drawPos_);
    lr->SetPosition(vertexCount_ - 1, local);
    lastdrawPos_ = drawPos_;
    lastScreen_ = screen;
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
  if (outside || !dm_.state_.isInsideMargins || usedInk >= dm_.CurrentInkLimit()) Finish();
}

void StrokeCapture::EndScratch() {
  SoundCues::Release(scratch_);
  scratch_ = 0;
}

void StrokeCapture::Finish() {
  phase_ = Phase::Idle;
  EndScratch();
  if (LineRenderer* lr = lineRenderer_.get()) {
    const int points = lr->positionCount();
    // A tap or a twitch would make a dot, not a part: dropped, as a stroke too short for its maker is.
    const bool longEnough = StrokeLength(*lr) >= dm_.MinStrokeLength();
    bool handed = false;
    Transform* parent = dm_.bodyMakingContainer.get();
    const MaterialPtr& material = dm_.state_.currentSelectedMaterial;
    if (dm_.state_.currentGamePhase == GamePhase::DRAW_CHARACTER) {
      if (points >= 1 && longEnough && dm_.characterMaker) {
        dm_.characterMaker->AddCharacterPart(lr, material, parent, currentInkBlock_);
        handed = true;
      }
    } else if (points > 2 && longEnough && dm_.weaponMaker) {
      dm_.weaponMaker->AddWeaponPart(lr, material, parent, currentInkBlock_);
      handed = true;
    }
    if (handed) {
      dm_.state_.isSomethingDrawn = true;
      SoundCues::Fire("PartFinished");
    }
    Destroy(lr->gameObject());
  }
  lineRenderer_ = nullptr;
  brushDrawingClone_ = nullptr;
}

void StrokeCapture::LeaveArea() {
  // The finger is already past the edge: the way there is drawn up to the edge, then the stroke ends.
  if (phase_ != Phase::Drawing) return;
  if (lineRenderer_ && !dm_.state().blockDrawing)
    Extend();
  else
    Finish();
}

void StrokeCapture::Drop() {
  if (!isDrawing()) return;
  phase_ = Phase::Idle;
  EndScratch();
  if (brushDrawingClone_) Destroy(brushDrawingClone_.get());
  brushDrawingClone_ = nullptr;
  lineRenderer_ = nullptr;
}
