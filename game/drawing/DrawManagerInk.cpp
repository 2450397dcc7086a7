// DrawManager: the ink budget, the drawing position, the stroke capture's frame and the start-of-level events.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/DrawingScene.h"
#include "game/drawing/IDrawingHud.h"
#include "game/flow/GameManager.h"
#include "game/studio/PrefKeys.h"
#include "game/studio/ZelvoUtilities.h"

using namespace engine;

// Every phase other than DRAW_CHARACTER gets the weapon limit, not only DRAW_WEAPON.
float DrawManager::CurrentInkLimit() const {
  return state_.currentGamePhase == GamePhase::DRAW_CHARACTER ? inkLimit : weaponInkLimit;
}

Vector2 DrawManager::CurrentScreenPoint() const {
  return Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
}

Vector3 DrawManager::DrawPosAt(Vector2 screen) const {
  // Both offsets are subtracted, so a larger one brings the point nearer to the camera and draws
  // it in front of earlier lines.
  const float depth =
      drawLineDistance - stroke_.distanceOffsetForWeaponPhase() - state_.canvasDrawingZIncrement;
  Camera* c = cam.get();
  // Without a camera the result stays in screen pixels, not world units.
  if (!c) return Vector3(screen.x, screen.y, depth);
  return c->ScreenToWorldPoint(Vector3(screen.x, screen.y, depth));
}

// Empty when the phase's panel is missing, has no RectTransform, or sits on no canvas or a
// world-space one; callers have to handle that.
std::optional<Rect> DrawManager::DrawAreaScreenRect() const {
  GameObject* area = (GameIsOnDrawPhase() ? drawPanel : weaponDrawPanel).get();
  auto* rect = area ? dynamic_cast<RectTransform*>(area->transform()) : nullptr;
  if (!rect) return std::nullopt;
  Canvas* canvas = area->GetComponentInParent<Canvas>(true);
  if (!canvas || canvas->renderMode == Canvas::RenderMode::WorldSpace) return std::nullopt;
  // On an overlay canvas world corners are screen pixels.
  const auto corners = rect->GetWorldCorners();
  // Taking the minimum and maximum over the corners keeps lo below hi even for a turned or
  // mirrored panel.
  Vector2 lo(corners[0].x, corners[0].y), hi = lo;
  for (const Vector3& c : corners) {
    lo = Vector2(std::min(lo.x, c.x), std::min(lo.y, c.y));
    hi = Vector2(std::max(hi.x, c.x), std::max(hi.y, c.y));
  }
  return Rect::MinMax(lo, hi);
}

float DrawManager::MinStrokeLength() const {
  // Body tubes have the radius tubeWidth / 2, weapon tubes half that (the makers' rules).
  const float diameter = GameIsOnDrawPhase() ? tubeWidth : tubeWidth * 0.5f;
  // With tubeWidth 0.4 and drawScale 2 a body stroke needs 0.2 and a weapon stroke 0.1. A scale of
  // zero or less gives 0, which avoids the division.
  return drawScale > 0.f ? diameter / drawScale : 0.f;
}

void DrawManager::ResetTintFill() {
  state_.usedInk = 0.f;
  if (IDrawingHud* hud = DrawingScene::Hud()) hud->ResetTintFill();
}

void DrawManager::Update() {
  // A stroke under way is only held here, not dropped, and goes on once time runs again.
  if (Time::timeScale() == 0.f || state_.riggingPhase) return;
  stroke_.Update();
}

// The argument is ignored, so the stroke is dropped on resuming as well as on pausing.
void DrawManager::OnApplicationPause(bool) { stroke_.Drop(); }

void DrawManager::SetIsInsideMargins(bool isInside) {
  state_.isInsideMargins = isInside;
  if (!isInside) stroke_.LeaveArea();
}

void DrawManager::SendStartEvents() {
  if (state_.currentGamePhase == GamePhase::DRAW_CHARACTER) state_.reusingPreviousCharacter = false;
  const int slot = GameManager::LevelSlot();
  const std::string level = ZelvoGames::ZelvoUtilities::Zerotize(GameManager::ShownLevel());
  const bool send = DrawingScene::SendAnalyticsEvents();
  // The saved slot keeps a replay of the same level from counting as a unique start: slot 4 twice
  // in a row passes here once. The default -1 lets slot 0 through on a first run.
  if (slot != Prefs::GetInt(PrefKeys::LastLevel, -1)) {
    if (!send) Debug::Log("<b>GA</b> UniqueStart_Level_" + level + "_r" + std::to_string(slot));
    Prefs::SetInt(PrefKeys::LastLevel, slot);
  }
  if (!send) Debug::Log("<b>[Velka Events] </b>Start: Level_" + level + "_r" + std::to_string(slot));
  state_.analyticsSent = true;
}
