// A tower the monster climbs to snipe from: near it the HUD offers an enter button; up there the view is the
// tower's own camera, the monster stands still (no joystick, bag or health bar) and the tower fires every
// shootPeriod at what the HUD's crosshair points to; the exit button brings the monster back down beside it.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace engine
class StickmanDefender;

// API
//   OnCharacterNearTower() / OnCharacterExitTower()   the entrance zone's PlayerTrigger events
//   SetCharacterSnipping()       climb (ignored during a climb or descent)
//   SetCharacterToGround()       come down beside the tower
//   AutomaticShoot()             a bullet at the crosshair's object, if it points at one (1000 units)
//   Shoot()                      a bullet towards the crosshair's point, object or not (100 units)
//   onTower()                    the monster is up and the tower fires
class SnippingTowerController : public engine::Behaviour {
  ENGINE_COMPONENT(SnippingTowerController, engine::Behaviour)
 public:
  static constexpr float kZoneDelaySeconds = 0.5f;
  static constexpr float kAutomaticDistance = 1000.f;
  static constexpr float kManualDistance = 100.f;
  static constexpr int kIdleCameraPriority = 0;

  engine::Ref<engine::Transform> snippingPosition;
  float animationTime = 0.3f;
  engine::Ref<engine::VirtualCamera> snippingCamera;
  engine::Ref<engine::GameObject> bullet;
  engine::Ref<engine::Transform> shootingOrigin;
  float shootingForce = 10.f;
  bool activateShooting = false;
  float shootPeriod = 0.4f;
  float shootTimer = 0.f;
  engine::Ref<engine::Transform> nearTowerPlaceholder;
  engine::SceneEvent<SnippingTowerController*> OnCharacterNearTowerEvent;
  engine::Ref<engine::GameObject> stacksBag;
  bool characterTransitioning = false;
  engine::Ref<engine::GameObject> zoneDetector;

  void Start() override;
  void Update() override;

  void OnCharacterNearTower();
  void OnCharacterExitTower();
  void SetCharacterSnipping();
  void SetCharacterToGround();
  void AutomaticShoot();
  void Shoot();
  bool onTower() const { return activateShooting; }

 private:
  engine::Subscription developerKey_;
  engine::Ref<engine::GameObject> joystick_;
  struct HeldBody {
    bool held = false;
    bool useGravity = true;
    engine::RigidbodyConstraints constraints = engine::RigidbodyConstraints::None;
  } heldBody_;
  engine::Routine Climb();
  engine::Routine Descend();
  engine::Routine EnableZoneLater();
  void FaceAndMove(StickmanDefender* monster, engine::Vector3 to);
  void Fire(engine::Vector3 toward);
};
