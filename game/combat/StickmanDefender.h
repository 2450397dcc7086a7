// The player's monster as a fighter: picks what to attack (the closest enemy in range, a tapped target for
// 2 s, or a building target), turns towards it by steps, smooths its aim, throws or fires projectiles from
// the shooting animation's event (spreads on a multishot timer), is knocked back when hurt, breaks stones
// as a giant, gathers resource stacks and is revived after a rewarded video.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/common/IStackBuilder.h"
#include "game/common/IStacksGatherer.h"
#include "game/common/IStacksBag.h"
#include "game/common/ITowerInhabitant.h"
#include "game/combat/Stickman.h"
#include "game/drawing/IDrawnFighter.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class ParticleSystem;
class Renderable;
class Rigidbody;
class Transform;
}  // namespace engine
class DrawPoint;
class GameManager;

// API (CharacterManager drives it every physics step)
//   SendToPlayground()            dynamic body, collider on: the monster enters play
//   FindObjectivesToAttack()      targeting step: faces the target in range and sets "IsShooting"
//   LookAtPosition(p)             turns towards p (flattened) by at most rotationSpeed/attackRotationSpeed
//   ShakeIfGiant(moving)          a giant shakes the play camera while it moves
//   DoRangedAttack()              one shot (animation event "DoRangedAttack"; the multishot timer)
//   Revive()                      back to life 0.5 s later, 1 s without damage
//   ToggleAttachPoints()          shows / hides the attach point markers
//   Activate/DeactivateHealthBar(), Activate/DeactivateColliders()   for the sniping tower
//   CollectStacks(object)         adds the object's stack to the bag
//   static ClosestEnemy(from, range, list)   the first enemy by distance, if within range + its extraRadius
class StickmanDefender : public Stickman,
                         public IStacksGatherer,
                         public IStackBuilder,
                         public ITowerInhabitant,
                         public IDrawnFighter {
  ENGINE_COMPONENT(StickmanDefender, Stickman)
 public:
  static constexpr float kSpawnJitter = 0.25f;
  static constexpr float kMinWeaponHeight = -0.18f, kMaxWeaponHeight = 2.f;
  static constexpr float kMultishotMinHeight = 0.05f, kMultishotMaxHeight = 1.5f;
  static constexpr float kAerialHeight = 0.2f;
  static constexpr float kThrownPieceScale = 0.12f;
  static constexpr float kTapRayLength = 30.f;
  static constexpr float kSplitAngle = 17.f;
  static constexpr float kHurtSeconds = 0.1f;
  static constexpr float kReviveDelay = 0.5f, kReviveSpinSeconds = 0.75f, kReviveGraceSeconds = 1.f;

  // Ordered attach points for the drawn parts: 0 head, 1 torso, 2 left arm, 3 right leg, 4 right arm,
  // 5 left leg (each with a marker renderer on its object).
  std::vector<engine::Ref<DrawPoint>> attachPoints;
  engine::Ref<engine::GameObject> auxiliarProjectile;
  engine::Ref<engine::GameObject> currentProjectile;
  bool hasWeapon = false;
  bool alreadyRigged = false;
  int rangedAttackBlockers = 0;
  engine::Ref<engine::Transform> bottomBarPlaceholder;
  int multishootNShots = 0;
  float currentSizeIncrement = 0.f;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::BoxCollider> selfCollider;
  engine::Ref<engine::GameObject> throwingPiece;
  float rotationSpeed = 5.f;
  float attackRotationSpeed = 5.f;
  float shootForce = 5.f;
  float attackRange = 3.55f;
  bool shootForwards = true;
  engine::Ref<engine::BoxCollider> movementCollider;
  engine::Ref<engine::ParticleSystem> spinParticles;
  float repelForce = 100.f;
  engine::Vector3 upVector = engine::Vector3::up();
  float damagePanelApparitionPercentage = 0.2f;
  float overridenTargetNullificationMaxTime = 2.f;
  engine::Ref<engine::Component> stacksBag;  // an IStacksBag (the base room's StacksBag)
  float gatheringInterval = 0.3f;
  bool isInvulnerable = false;
  bool canMoveAndShoot = false;
  engine::Ref<engine::GameObject> bulletParticles;
  float shootingAccuracySpeed = 5.f;
  float multishootAttackFrequency = 0.2f;
  float weaponRegenerationDivisor = 0.5f;

  // What a fight changes from step to step; not read from the data. CharacterManager's attack step sets
  // ableToAttack; the rest is the fighter's own.
  struct State {
    bool showingAttachPoints = false;
    bool hurtSequence = false;
    bool ableToAttack = false;  // standing still: the targeting step may shoot
    engine::Ref<engine::Transform> currentTargetTransform;
    engine::Ref<GameManager> gManager;
    bool showingDamagePanel = false;
    float overridenTargetNullificationCounter = 0.f;
    std::vector<engine::Ref<engine::Collider>> cachedCharacterColliders;
    engine::Ref<engine::Transform> overridenTarget;  // a tapped target, for overridenTargetNullificationMaxTime
    bool closestEnemyIsAereal = false;
    engine::Vector3 shootingPoint;  // the smoothed aim
    float accuracy = 0.f;
    engine::Ref<engine::Transform> lastTransform;
    float lastMultiAttack = 0.f;
    engine::Quaternion targetRotation;
    bool isUsingFiringWeapon = false;
    bool targetIsClosestEnemy = false;
  } state;

  engine::Animator* animator();
  engine::Renderable* selfRenderer();
  bool multiShotEnabled() const { return multishootNShots > 0; }
  bool destroyEnemyOnTouch() const { return currentSizeIncrement > 0.f; }

  void Awake() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void SendToPlayground();
  void FindObjectivesToAttack();
  void LookAtPosition(engine::Vector3 lookPoint);
  void ShakeIfGiant(bool isMoving);
  void DoRangedAttack();
  void Revive();
  void ToggleAttachPoints();
  void DeactivateHealthBar();
  void ActivateHealthBar();
  void DeactivateColliders();
  void ActivateColliders();
  void CollectStacks(engine::GameObject* touched);
  // Sets an animator bool when the monster has an animator.
  void SetAnimatorBool(const char* name, bool value);

  void DisplayDamageEffects(engine::Transform* attacker) override;
  bool IsDamageShielded() const override { return isInvulnerable; }

  // IStacksGatherer, IStackBuilder.
  float GetGatheringInterval() override { return gatheringInterval; }
  IStacksBag* GetStacksBag() override { return dynamic_cast<IStacksBag*>(stacksBag.get()); }
  void TryGatherStack() override;
  void StopGathering() override;

  // IDrawnFighter.
  const std::vector<engine::Ref<DrawPoint>>& GetAttachPoints() const override { return attachPoints; }
  engine::GameObject* GetCurrentProjectile() const override { return currentProjectile.get(); }
  bool GetHasWeapon() const override { return hasWeapon; }
  void SetWeapon(engine::GameObject* weapon) override;
  void HideHealthBar() override { DeactivateHealthBar(); }

  static Stickman* ClosestEnemy(const engine::Vector3& from, float range, const std::vector<Stickman*>& enemies);

 protected:
  void Update() override;
  void NotifyDeath() override;
  void DisposeAfterDeath() override;

 private:
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::Renderable> selfRenderer_;
  engine::Subscription deathToHud_;

  void ManualTargetSelection();
  void ExtraAttack();
  engine::Vector3 SpawnPoint();
  engine::GameObject* LaunchCopy(const engine::Vector3& at, bool hideWeapon);
  void SetupProjectile(engine::GameObject* projectile);
  void AddBulletTrail(engine::GameObject* projectile);
  engine::GameObject* SpreadCopy(engine::GameObject* projectile, const engine::Vector3& impulse, float angle);
  Stickman* CurrentClosestEnemy() const;
  engine::Transform* ClosestPlayerTarget() const;
  engine::Routine Hurt(engine::Vector3 attackerPosition);
  engine::Routine RestoreWeapon(bool multishot);
  static engine::Routine ReviveRoutine(engine::Ref<StickmanDefender> defender);
};
