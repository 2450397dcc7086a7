// A stand-alone turret: turns towards the nearest enemy within attackRange by at most rotationSpeed degrees a
// frame, fires a ball at it every fireRate seconds, and dies once enemies' touches have worn its health away.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/common/IDamageable.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class HealthBarController;
class StickmanEnemy;

// API
//   GetDamage(attack)   an enemy's touch: health and bar drop; at 0 the cannon dies (OnCannonDie once)
//   LocateEnemy()       the nearest enemy in range becomes the aim (none: the last aim stays)
//   TryShoot()          a ball at the aim, which is then spent; false without an aim
//   LookToTarget()      locate and face the enemy at once
//   dead()              the cannon has died
class SmartCannonController : public engine::Behaviour, public IDamageable {
  ENGINE_COMPONENT(SmartCannonController, engine::Behaviour)
 public:
  float health = 100.f;
  engine::Ref<HealthBarController> healthBarController;
  engine::Ref<engine::Transform> shootingOrigin;
  engine::Ref<engine::GameObject> cannonBulletPrefab;
  float shootingForce = 10.f;
  float attackRange = 100.f;
  float fireRate = 2.f;
  float rotationSpeed = 20.f;
  engine::Vector3 targetDirection;
  engine::Quaternion targetRotation = engine::Quaternion::identity();
  bool cannonAlreadyDead = false;
  engine::SceneEvent<> OnCannonShoot;
  engine::SceneEvent<> OnCannonDie;
  engine::Ref<StickmanEnemy> stickmanEnemy;
  engine::Ref<engine::Transform> targetTransform;

  void Start() override;
  void Update() override;

  void GetDamage(float attack) override;
  void LocateEnemy();
  bool TryShoot();
  void LookToTarget();
  bool dead() const { return cannonAlreadyDead; }

 private:
  engine::Routine FireRoutine();
  engine::Vector3 AimAtOwnHeight() const;
};
