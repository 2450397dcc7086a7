/*
 * Two loops share targetTransform: Update refreshes it each frame and turns the turret, while
 * FireRoutine shoots at it and clears it. A shot therefore needs an aim set since the last one.
 * Damage arrives through GetDamage, and the death flag it sets ends both loops.
 */
#include "game/base/SmartCannonController.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/HealthBarController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/StickmanEnemy.h"

ENGINE_DEFINE_COMPONENT(SmartCannonController) {
  f.Field("health", &SmartCannonController::health)
      .Field("healthBarController", &SmartCannonController::healthBarController)
      .Field("shootingOrigin", &SmartCannonController::shootingOrigin)
      .Field("cannonBulletPrefab", &SmartCannonController::cannonBulletPrefab)
      .Field("shootingForce", &SmartCannonController::shootingForce)
      .Field("attackRange", &SmartCannonController::attackRange)
      .Field("fireRate", &SmartCannonController::fireRate)
      .Field("rotationSpeed", &SmartCannonController::rotationSpeed)
      .Field("OnCannonShoot", &SmartCannonController::OnCannonShoot)
      .Field("OnCannonDie", &SmartCannonController::OnCannonDie)
      .Method("LocateEnemy", &SmartCannonController::LocateEnemy)
      .Method("LookToTarget", &SmartCannonController::LookToTarget);
}

using engine::Quaternion;
using engine::Vector3;

void SmartCannonController::Start() {
  if (healthBarController) healthBarController->SetHealth(health);
  StartRoutine(FireRoutine());
}

void SmartCannonController::LocateEnemy() {
  StickmanEnemy* enemy = EnemyController::GetClosestEnemy(transform(), attackRange);
  // Cleared when no enemy is in range, whereas targetTransform below keeps its last value until a
  // shot spends it.
  stickmanEnemy = enemy;
  if (enemy) targetTransform = enemy->transform();
}

// Lifts or lowers the target point to the turret's own height, so the turret turns without
// tilting. Callers must have checked targetTransform first.
Vector3 SmartCannonController::AimAtOwnHeight() const {
  Vector3 at = targetTransform->position();
  at.y = transform()->position().y;
  return at;
}

void SmartCannonController::Update() {
  if (cannonAlreadyDead) return;
  LocateEnemy();
  if (!targetTransform) return;
  const Vector3 d = AimAtOwnHeight() - transform()->position();
  // Too short to give a direction: the squared limit 1e-8 means a distance of 0.0001.
  if (d.sqrMagnitude() < 1e-8f) return;
  const Quaternion wanted = Quaternion::LookRotation(d.normalized(), Vector3::up());
  // Degrees per frame, as the turret was tuned: not scaled by time.
  targetRotation = Quaternion::RotateTowards(transform()->rotation(), wanted, rotationSpeed);
  if (!(targetRotation == Quaternion::identity())) transform()->setRotation(targetRotation);
}

bool SmartCannonController::TryShoot() {
  if (!targetTransform || !cannonBulletPrefab || !shootingOrigin) return false;
  const Vector3 from = shootingOrigin->position();
  engine::GameObject* ball = engine::Instantiate(cannonBulletPrefab.get(), from, shootingOrigin->rotation());
  if (!ball) return false;
  ball->SetActive(true);
  // Uses the target's real height, unlike the turret's own turn, so the ball can fly up or down.
  // Normalizing makes the impulse equal shootingForce at any distance.
  targetDirection = (targetTransform->position() - from).normalized();
  if (auto* body = ball->GetComponent<engine::Rigidbody>()) {
    // A kinematic body ignores forces, so this must come before the impulse.
    body->isKinematic = false;
    body->AddForce(targetDirection * shootingForce, engine::ForceMode::Impulse);
  }
  // Spends the aim; the next LocateEnemy that finds an enemy sets it again.
  targetTransform.Reset();
  OnCannonShoot.Invoke();
  return true;
}

engine::Routine SmartCannonController::FireRoutine() {
  while (!cannonAlreadyDead) {
    // Only a real shot starts the fireRate wait. Without an aim it tries again every frame, so a
    // waiting cannon fires as soon as an enemy comes into range.
    if (TryShoot()) co_await engine::Wait::Seconds(fireRate);
    else co_await engine::Wait::NextFrame();
  }
}

void SmartCannonController::GetDamage(float attack) {
  health -= attack;
  if (healthBarController) healthBarController->DecreaseHealth(attack);
  engine::Debug::Log("Damaging cannong");
  // From 100, hits of 40 leave 60, 20 and -20; the third kills. Later hits still lower health and
  // the bar, but the flag keeps the event from repeating.
  if (health <= 0.f && !cannonAlreadyDead) {
    cannonAlreadyDead = true;
    OnCannonDie.Invoke();
  }
}

// Turns the whole way in one call, without the rotationSpeed limit that Update applies.
void SmartCannonController::LookToTarget() {
  LocateEnemy();
  if (!targetTransform) return;
  const Vector3 d = AimAtOwnHeight() - transform()->position();
  if (d.sqrMagnitude() > 1e-8f) transform()->setRotation(Quaternion::LookRotation(d.normalized(), Vector3::up()));
}
