// The sniping tower's sight in the HUD: a finger drags it (offset kept from the touch-down, clamped to the
// screen), released it drifts back to the centre; a ray from the game camera through it tells the tower what
// it points at.
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

// API
//   static get()                                   the scene's crosshair, found on first use
//   SetCrosshairVisibility(visible)                the image and every child object on or off
//   GetCrosshairTargetPoint(target, distance)      where the sight's ray ends; `target` the hit object (null for
//                                                  none or an "AimHelper" collider); heights <= 0 become 0.1
//   IsAimingToTarget(onTarget)                     onTargetColor or defaultColor
//   ScreenPosition()                               the sight's centre in screen pixels
class ShooterCrosshair : public engine::Behaviour {
  ENGINE_COMPONENT(ShooterCrosshair, engine::Behaviour)
 public:
  static constexpr const char* kAimHelperLayer = "AimHelper";
  static constexpr float kFloorHeight = 0.1f;

  static ShooterCrosshair* get();

  engine::Ref<engine::Image> crosshairImg;
  engine::Vector2 crosshairOffset;
  float backToPoseSpeed = 2.f;
  engine::Color defaultColor = engine::Color::white();
  engine::Color onTargetColor = engine::Color(1.f, 0.25f, 0.2f, 1.f);
  engine::Ref<engine::Camera> mainCam;
  std::vector<std::string> weaponMask;  // layer names the sight's ray meets (none: every raycast layer)
  float crosshairSensibility = 1.3f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetCrosshairVisibility(bool visible);
  bool visible() const;
  engine::Vector3 GetCrosshairTargetPoint(engine::Transform*& targetTransformIfAny, float attackDistance) const;
  void IsAimingToTarget(bool onTarget);
  engine::Vector2 ScreenPosition() const;

 private:
  engine::RectTransform* rect() const;
  float CanvasScale() const;
};
