/*
 * Moves a crosshair with the first touch and casts a ray through it to find what it points at.
 * Update works in canvas units: a touch-down stores the offset, moves apply it, and without a held
 * finger the sight eases back to the centre. GetCrosshairTargetPoint goes from the sight's screen
 * position through the camera into the physics scene. The component registers itself as the
 * scene's single instance in Awake and clears that in OnDestroy.
 */
#include "game/ui/ShooterCrosshair.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_DEFINE_COMPONENT(ShooterCrosshair) {
  f.Field("crosshairImg", &ShooterCrosshair::crosshairImg)
      .Field("backToPoseSpeed", &ShooterCrosshair::backToPoseSpeed)
      .Field("defaultColor", &ShooterCrosshair::defaultColor)
      .Field("onTargetColor", &ShooterCrosshair::onTargetColor)
      .Field("mainCam", &ShooterCrosshair::mainCam)
      .Field("weaponMask", &ShooterCrosshair::weaponMask)
      .Field("crosshairSensibility", &ShooterCrosshair::crosshairSensibility)
      .Method("SetCrosshairVisibility", &ShooterCrosshair::SetCrosshairVisibility)
      .Method("IsAimingToTarget", &ShooterCrosshair::IsAimingToTarget);
}

using engine::Vector2;
using engine::Vector3;

ShooterCrosshair* ShooterCrosshair::get() { return engine::SceneSingleton<ShooterCrosshair>::Get(); }

void ShooterCrosshair::Awake() { engine::SceneSingleton<ShooterCrosshair>::Set(this); }

void ShooterCrosshair::OnDestroy() { engine::SceneSingleton<ShooterCrosshair>::Clear(this); }

// A camera set in the content is kept. The sight starts hidden, until SetCrosshairVisibility(true)
// is called.
void ShooterCrosshair::Start() {
  if (!mainCam) mainCam = engine::Camera::main();
  SetCrosshairVisibility(false);
}

// Null when the object's transform is not a RectTransform; Update then does nothing.
engine::RectTransform* ShooterCrosshair::rect() const { return dynamic_cast<engine::RectTransform*>(transform()); }

// Touches are screen pixels and the sight moves in canvas units: the same at the reference size, and the
// finger stays under the sight on other screens.
float ShooterCrosshair::CanvasScale() const {
  engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
  const float s = canvas ? canvas->currentScale() : 1.f;
  // The result is divided by, so a scale of 0 or less is replaced with 1.
  return s > 0.f ? s : 1.f;
}

void ShooterCrosshair::Update() {
  engine::RectTransform* r = rect();
  if (!r) return;
  const float scale = CanvasScale();
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    // Sensibility and scale are folded into the touch point, so the offset below is in the same
    // units. At sensibility 1.3 and scale 2, a 100 pixel move shifts the sight by 100 * 1.3 / 2 =
    // 65 units.
    const Vector2 p = touch.position * (crosshairSensibility / scale);
    if (touch.phase == engine::TouchPhase::Began) {
      // Remembers the gap between sight and finger, so the sight doesn't jump to the touch. With
      // the sight at 0 and p.x at 260 the offset is -260; when p.x reaches 325 the sight is at 65.
      crosshairOffset = r->anchoredPosition() - p;
      return;
    }
    if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) {
      const auto* screen = &engine::Runtime::Current()->screen();
      // Half the screen in canvas units: 1080 pixels at scale 2 give limits of -270 and 270.
      const float halfW = static_cast<float>(screen->width) / scale / 2.f;
      const float halfH = static_cast<float>(screen->height) / scale / 2.f;
      Vector2 at = p + crosshairOffset;
      at.x = std::clamp(at.x, -halfW, halfW);
      at.y = std::clamp(at.y, -halfH, halfH);
      r->setAnchoredPosition(at);
      return;
    }
  }
  // Reached with no touch, or when the first touch is in another phase, such as ended. At speed 2
  // a 0.02 s frame gives t = 0.04, so an offset of 100 becomes 96: quick at first, slower near the
  // centre.
  const float t = engine::Time::deltaTime() * backToPoseSpeed;
  const Vector2 at = r->anchoredPosition();
  r->setAnchoredPosition({engine::Mathf::Lerp(at.x, 0.f, t), engine::Mathf::Lerp(at.y, 0.f, t)});
}

// The children are switched along with the image, but visible() reads the image alone.
void ShooterCrosshair::SetCrosshairVisibility(bool visible) {
  if (crosshairImg) crosshairImg->setEnabled(visible);
  for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(visible);
}

bool ShooterCrosshair::visible() const { return crosshairImg && crosshairImg->enabled(); }

Vector2 ShooterCrosshair::ScreenPosition() const {
  return engine::RectTransformUtility::WorldToScreenPoint(nullptr, transform()->position());
}

// The out parameter is cleared first, so each early or empty result leaves it null. With no camera
// at all the point is a default Vector3, without the floor rule below.
Vector3 ShooterCrosshair::GetCrosshairTargetPoint(engine::Transform*& targetTransformIfAny, float attackDistance) const {
  targetTransformIfAny = nullptr;
  engine::Camera* cam = mainCam ? mainCam.get() : engine::Camera::main();
  if (!cam) return Vector3();
  const Vector2 s = ScreenPosition();
  const engine::Ray ray = cam->ScreenPointToRay({s.x, s.y, 0.f});
  engine::LayerMask mask = engine::Physics::DefaultRaycastLayers();
  // Named layers replace the default mask: each known name sets its bit, layer 8 giving 1 << 8 =
  // 256. Unknown names return a negative index and are skipped, as shifting by one is undefined.
  if (!weaponMask.empty()) {
    mask = engine::LayerMask(0);
    for (const std::string& name : weaponMask)
      if (int layer = engine::LayerMask::NameToLayer(name); layer >= 0) mask.value |= 1 << layer;
  }
  engine::RaycastHit hit;
  Vector3 point;
  if (engine::Physics::Raycast(ray.origin, ray.direction, &hit, attackDistance, mask)) {
    point = hit.point;
    const int aimHelper = engine::LayerMask::NameToLayer(kAimHelperLayer);
    // An aim helper still supplies the point, but is not reported as a target. If no layer has
    // that name, any collider hit counts as one.
    if (hit.collider && (aimHelper < 0 || hit.collider->gameObject()->layer() != aimHelper))
      targetTransformIfAny = hit.collider->transform();
  } else {
    // On a miss the point is the far end of the ray, so the caller gets a place to aim at either
    // way.
    point = ray.origin + ray.direction * attackDistance;
  }
  // Applies to hits and misses alike: a height of -2 or 0 becomes 0.1, while 0.05 stays.
  if (point.y <= 0.f) point.y = kFloorHeight;
  return point;
}

void ShooterCrosshair::IsAimingToTarget(bool onTarget) {
  if (crosshairImg) crosshairImg->color = onTarget ? onTargetColor : defaultColor;
}
