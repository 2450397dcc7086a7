// The enemy fighter: finds the monster, walks to it on the navigation mesh, hits it on contact with a cooldown,
// is knocked back away from the monster when hurt, and reports its death to the enemy controller. The plain
// walking enemy; the enemy kinds derive from it and replace its per-frame step.
#pragma once
#include "engine/content/SceneEvent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/combat/Stickman.h"
#include "game/common/IWallAttacker.h"

namespace engine {
class NavMeshAgent;
class Rigidbody;
struct Collision;
}  // namespace engine
class StickmanDefender;

// API
//   MoveTowardsTarget()        destination = target at own height (activated, on the mesh, not hurt)
//   LookToTarget()             face the target about the vertical axis only
//   IsOutOfScreen()            outside the game camera's viewport (strict 0..1 on x and y)
//   BasicEnemyInitialitzation()   target = the ground monster, body and agent looked up, attack behaviour started
//   InitAttackBehaviour()      movingTowardsTarget, then one MoveTowardsTarget a frame later
//   DoMeleeAttackAnimation()   the lunge: a 0.2 s stretch about a pivot behind the enemy
//   GetProjectileHit(bullet)   knock-back away from the monster, health down by the level's damage multiplier
//   static totalEnemies()      the live-enemy count (one per runtime)
class StickmanEnemy : public Stickman, public IWallAttacker {
  ENGINE_COMPONENT(StickmanEnemy, Stickman)
 public:
  static constexpr float kDashRise = 0.5f;
  static constexpr float kDashSeconds = 0.2f;
  static constexpr float kDashCooldown = 1.15f;
  static constexpr float kHurtSeconds = 0.1f;
  static constexpr float kLungeBack = 0.1f;
  static constexpr float kLungeTilt = 60.f;
  static constexpr float kLungeSeconds = 0.2f;
  static constexpr float kCrushDamage = 1000.f;

  engine::Ref<engine::GameObject> target;
  bool movesTowardsTarget = true;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::NavMeshAgent> navMeshAgent;
  bool movingTowardsTarget = false;
  float repelForce = 100.f;
  bool makesHurtSequence = true;
  bool doMeleeHitAnimation = false;
  bool keepDistanceWhenAttacking = false;
  bool customRotation = false;
  float customRotationSpeed = 20.f;
  bool attackEnabled = true;
  bool hurtSequence = false;
  float enemyActivationRadius = 10000.f;
  float enemyAttackRange = 1.f;
  bool baseEnemyBehaviourActivated = false;
  engine::Vector3 targetPosition;
  float extraRadius = 0.f;
  engine::SceneEvent<> OnStickmanAttack;
  engine::SceneEvent<> OnStartMovement;
  engine::SceneEvent<> OnEnemyIdle;
  bool startMovementCalled = false;
  bool selfAdded = false;
  bool isDashing = false;
  engine::Ref<engine::GameObject> meleeAttackHelperPivot;

  static int& totalEnemies();

  void DisplayDamageEffects(engine::Transform* attacker) override;
  void GetProjectileHit(engine::Transform* bulletTransform) override;
  float TargetExtraRadius() const override { return extraRadius; }

  // IWallAttacker.
  // Dead or switched off. (Answering "enabled" dropped every live enemy from a wall whenever one left its zone,
  // and one standing still at the wall never entered again: the wall stood and the raid waited for ever.)
  bool IsWallAttackerDeath() override { return isDead || !isActiveAndEnabled(); }
  void AttackWall() override { OnStickmanAttack.Invoke(); }
  void ContinueMovement() override { OnStartMovement.Invoke(); }

  virtual void DoMeleeAttackAnimation();

  void MoveTowardsTarget();
  void LookToTarget();
  bool IsOutOfScreen() const;
  void BasicEnemyInitialitzation();
  void InitAttackBehaviour();
  // The touch-begins step: money blocks break without reward, damageables below the other object are hit.
  void TouchBegins(engine::GameObject* other);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 protected:
  // The enable step; kinds that override it call this first.
  void OnEnable() override;
  void Start() override;
  // The plain enemy's step; it replaces the fighter's own (enemies never regenerate).
  void Update() override;
  void NotifyDeath() override;
  void OnDestroy() override;

  // Distance from here to the target (infinite without one).
  float DistanceToTarget() const;
  void StartDash();

 private:
  engine::Routine AttackBehaviourStart();
  engine::Routine DashAttack();
  engine::Routine ContactHit(engine::Ref<StickmanDefender> defender);
  engine::Routine HurtSequence(engine::Vector3 attackerPosition);
  void TouchingDefender(StickmanDefender* defender);
};
