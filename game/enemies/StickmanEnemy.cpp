/*
 * Drives the plain enemy from enabling to death. Enabling finds the target, body and agent and
 * starts the chase; from then on the per-frame step activates the enemy by distance, steers it and
 * may start a dash, while collision callbacks deal the contact damage. The timed parts run as
 * routines that share flags with that step: hurtSequence holds back new destinations, isDashing
 * holds back a second dash and attackEnabled holds back a second hit. Each routine sets its flag
 * before waiting and flips it back afterwards, so an early exit added between the two would leave
 * the enemy stuck.
 */
#include "game/enemies/StickmanEnemy.h"

#include <limits>

#include "engine/content/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/combat/CameraController.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/common/IDamageable.h"
#include "game/common/IMoneyBlock.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(StickmanEnemy) {
  f.Field("target", &StickmanEnemy::target)
      .Field("movesTowardsTarget", &StickmanEnemy::movesTowardsTarget)
      .Field("repelForce", &StickmanEnemy::repelForce)
      .Field("makesHurtSequence", &StickmanEnemy::makesHurtSequence)
      .Field("doMeleeHitAnimation", &StickmanEnemy::doMeleeHitAnimation)
      .Field("keepDistanceWhenAttacking", &StickmanEnemy::keepDistanceWhenAttacking)
      .Field("customRotation", &StickmanEnemy::customRotation)
      .Field("customRotationSpeed", &StickmanEnemy::customRotationSpeed)
      .Field("enemyActivationRadius", &StickmanEnemy::enemyActivationRadius)
      .Field("enemyAttackRange", &StickmanEnemy::enemyAttackRange)
      .Field("extraRadius", &StickmanEnemy::extraRadius)
      .Field("OnStickmanAttack", &StickmanEnemy::OnStickmanAttack)
      .Field("OnStartMovement", &StickmanEnemy::OnStartMovement)
      .Field("OnEnemyIdle", &StickmanEnemy::OnEnemyIdle)
      .Method("MoveTowardsTarget", &StickmanEnemy::MoveTowardsTarget)
      .Method("LookToTarget", &StickmanEnemy::LookToTarget)
      .Method("DoMeleeAttackAnimation", &StickmanEnemy::DoMeleeAttackAnimation)
      .Method("AttackWall", &StickmanEnemy::AttackWall)
      .Method("ContinueMovement", &StickmanEnemy::ContinueMovement);
}

namespace {

// Fetched through the current runtime, so each runtime keeps its own count instead of sharing one
// global.
struct StickmanEnemyStatics {
  int totalEnemies = 0;
};

// Null without a manager or a ground monster; callers then keep the target they had or fall back
// to the bullet.
StickmanDefender* GroundDefender() {
  CharacterManager* cm = CharacterManager::get();
  return cm ? cm->currentGroundDefender.get() : nullptr;
}

Vector3 Flattened(Vector3 v) {
  v.y = 0.f;
  return v;
}

}  // namespace

int& StickmanEnemy::totalEnemies() { return engine::Runtime::Current()->Statics<StickmanEnemyStatics>().totalEnemies; }

void StickmanEnemy::OnEnable() {
  OnEnemyIdle.Invoke();
  // Enabling can happen many times, but selfAdded lets an enemy into the count only once. The
  // target and component lookups below are repeated on every enable.
  if (!selfAdded) {
    selfAdded = true;
    ++totalEnemies();
  }
  BasicEnemyInitialitzation();
}

void StickmanEnemy::BasicEnemyInitialitzation() {
  if (StickmanDefender* defender = GroundDefender()) target = defender->gameObject();
  rb = GetComponent<engine::Rigidbody>();
  navMeshAgent = GetComponent<engine::NavMeshAgent>();
  if (movesTowardsTarget) InitAttackBehaviour();
}

void StickmanEnemy::InitAttackBehaviour() { StartRoutine(AttackBehaviourStart()); }

engine::Routine StickmanEnemy::AttackBehaviourStart() {
  // Set before the wait, so the per-frame step may already steer while this routine is still
  // waiting.
  movingTowardsTarget = true;
  co_await engine::Wait::NextFrame();
  MoveTowardsTarget();
}

void StickmanEnemy::Start() {
  Stickman::Start();
  if (EnemyController* controller = EnemyController::get()) controller->AddEnemy(this);
  // MoveTowardsTarget turns a customRotation enemy itself; the agent must not turn it at the same
  // time.
  if (customRotation && navMeshAgent) navMeshAgent->updateRotation = false;
}

float StickmanEnemy::DistanceToTarget() const {
  // Infinity fails every "near enough" test, so an enemy without a target neither activates nor
  // dashes.
  if (!target) return std::numeric_limits<float>::infinity();
  return Vector3::Distance(transform()->position(), target->transform()->position());
}

void StickmanEnemy::Update() {
  const float d = DistanceToTarget();
  if (!baseEnemyBehaviourActivated) {
    // Activation is one-way: a target that later leaves the radius is still chased. Until then the
    // enemy only turns on the spot.
    if (d < enemyActivationRadius)
      baseEnemyBehaviourActivated = true;
    else
      LookToTarget();
  }
  // An enemy that keeps its distance gets no new destination within range and dashes instead. With
  // a range of 1, a distance of 1.2 walks and exactly 1 dashes.
  if (movingTowardsTarget && movesTowardsTarget && (!keepDistanceWhenAttacking || d > enemyAttackRange))
    MoveTowardsTarget();
  if (keepDistanceWhenAttacking && d <= enemyAttackRange && !isDashing) StartDash();
}

void StickmanEnemy::LookToTarget() {
  if (!target) return;
  const Vector3 dir = Flattened(target->transform()->position() - transform()->position());
  // Almost directly above or below the target, the flattened direction has no usable heading, so
  // the old rotation stays.
  if (dir.sqrMagnitude() < 1e-8f) return;
  transform()->setRotation(Quaternion::LookRotation(dir));
}

void StickmanEnemy::MoveTowardsTarget() {
  if (!target) return;
  const Vector3 own = transform()->position();
  Vector3 goal = target->transform()->position();
  // The goal is taken at the enemy's own height, which also keeps the custom turn below level.
  goal.y = own.y;
  engine::NavMeshAgent* agent = navMeshAgent.get();
  // Every condition must hold before the agent gets a destination. The hurt check keeps the chase
  // from overriding a knock-back, and the activation check keeps a dormant enemy in place. The
  // custom turn below runs regardless.
  if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh() && !hurtSequence && baseEnemyBehaviourActivated) {
    targetPosition = goal;
    agent->SetDestination(targetPosition);
    // Called every frame during a chase, but the event goes out only with the first destination.
    if (!startMovementCalled) {
      startMovementCalled = true;
      OnStartMovement.Invoke();
    }
  }
  if (customRotation) {
    const Vector3 dir = goal - own;
    if (dir.sqrMagnitude() > 1e-8f) {
      // Turns by a share of the remaining angle: at speed 20 and a frame of 0.02 s that is 0.4, so
      // 90 degrees left become 54.
      transform()->setRotation(Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(dir),
                                                 customRotationSpeed * engine::Time::deltaTime()));
    }
  }
}

void StickmanEnemy::StartDash() { StartRoutine(DashAttack()); }

engine::Routine StickmanEnemy::DashAttack() {
  isDashing = true;
  // Kinematic while the tween moves the transform, so physics does not push against it; the
  // completion callback hands the body back.
  if (rb) rb->isKinematic = true;
  LookToTarget();
  if (target) {
    // The callback holds a Ref rather than this enemy, since the body may be gone when the tween
    // ends.
    Ref<engine::Rigidbody> body = rb;
    // The goal is fixed at the start, so a target that moves away can be missed. The second yoyo
    // loop brings the enemy back to where it began.
    engine::Tweens::Move(transform(), target->transform()->position() + Vector3::up() * kDashRise, kDashSeconds)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([body] {
          if (auto* b = body.get()) b->isKinematic = false;
        });
  }
  OnStickmanAttack.Invoke();
  // isDashing stays set through the whole cooldown, so this wait also sets the shortest time
  // between two dashes.
  co_await engine::Wait::Seconds(kDashCooldown);
  isDashing = false;
}

void StickmanEnemy::OnCollisionEnter(const engine::Collision& collision) { TouchBegins(collision.gameObject); }

void StickmanEnemy::TouchBegins(engine::GameObject* other) {
  if (!other) return;
  // Enemies are left out of the block-breaking step only; the damage step below applies to
  // whatever was touched.
  if (!other->GetComponent<StickmanEnemy>()) {
    if (auto* block = other->GetComponent<IMoneyBlock>()) block->DestroyWithoutSpawningMoney();
  }
  if (IDamageable* damageable = other->GetComponentInChildren<IDamageable>()) damageable->GetDamage(attack);
}

void StickmanEnemy::OnCollisionStay(const engine::Collision& collision) {
  StickmanDefender* defender = collision.gameObject ? collision.gameObject->GetComponent<StickmanDefender>() : nullptr;
  // The touched object may be only a part of the monster, so the search continues from the
  // collider up through its parents.
  if (!defender && collision.collider) defender = collision.collider->GetComponentInParent<StickmanDefender>();
  if (defender) TouchingDefender(defender);
}

void StickmanEnemy::TouchingDefender(StickmanDefender* defender) {
  // While its size increment is above zero the monster crushes: the enemy takes the damage and
  // lands no hit of its own.
  if (defender->currentSizeIncrement > 0.f) {
    GetDamage(kCrushDamage, defender->transform());
    return;
  }
  StartRoutine(ContactHit(Ref<StickmanDefender>(defender)));
}

engine::Routine StickmanEnemy::ContactHit(Ref<StickmanDefender> defender) {
  // Contact is reported repeatedly while it lasts and each report starts a routine. Only the one
  // that finds attackEnabled set hits; the others end after a frame.
  if (!attackEnabled) {
    co_await engine::Wait::NextFrame();
    co_return;
  }
  // Cleared before the hit and the wait, so later contact reports cannot strike during the
  // cooldown.
  attackEnabled = false;
  if (rb) rb->setVelocity(Vector3::zero());
  if (doMeleeHitAnimation) DoMeleeAttackAnimation();
  if (StickmanDefender* d = defender.get()) d->GetDamage(attack, transform());
  co_await engine::Wait::Seconds(attackCooldown);
  attackEnabled = true;
}

void StickmanEnemy::DoMeleeAttackAnimation() {
  if (!meleeAttackHelperPivot) {
    meleeAttackHelperPivot = engine::GameObject::Create("PivotAttackHelper_" + gameObject()->name());
  }
  engine::Transform* pivot = meleeAttackHelperPivot->transform();
  engine::Transform* self = transform();
  // A lunge still running ends first, so the enemy is back under its own parent before it is taken again.
  engine::Tweens::Complete(pivot);
  const Vector3 own = self->position();
  // The pivot sits just behind the enemy, so stretching the pivot along its z axis carries the
  // enemy forward as its child.
  pivot->setPosition(own - self->forward() * kLungeBack);
  const Vector3 toTarget = target ? target->transform()->position() - own : self->forward();
  const Vector3 along = Quaternion::Euler(kLungeTilt, 0.f, 0.f) * toTarget;
  if (along.sqrMagnitude() > 1e-8f) pivot->setRotation(Quaternion::LookRotation(along));
  Ref<engine::Transform> previousParent(self->parent());
  // Keeps the world pose, so the enemy does not jump when it changes parent; the callback does the
  // same on the way back.
  self->SetParent(pivot, true);
  Ref<engine::Transform> selfRef(self);
  engine::Tweens::ScaleZ(pivot, 1.f, kLungeSeconds)
      .SetRelative()
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([selfRef, previousParent] {
        if (auto* t = selfRef.get()) t->SetParent(previousParent.get(), true);
      });
}

void StickmanEnemy::GetProjectileHit(engine::Transform* bulletTransform) {
  // Even an invincible enemy is halted by the bullet; the return below spares it only the
  // knock-back and the health loss.
  if (!hurtSequence && makesHurtSequence && rb) rb->setVelocity(Vector3::zero());
  if (invincible) return;
  // The knock-back points away from the monster, not from the bullet.
  StickmanDefender* defender = GroundDefender();
  DisplayDamageEffects(defender ? defender->transform() : bulletTransform);
  float multiplier = 1.f;
  // The multiplier is itself the health taken: 1 without a level, 2.5 when the level says 2.5.
  if (LevelView* level = GameManager::Level()) multiplier = level->weaponDamageMultiplier;
  DecreaseHealth(multiplier);
}

void StickmanEnemy::DisplayDamageEffects(engine::Transform* attacker) {
  if (!gameObject()->activeInHierarchy()) return;
  // A hit during a running knock-back starts no second one, yet the caller still takes its health.
  if (hurtSequence || !makesHurtSequence) return;
  // The position is passed by value, so the routine does not depend on the attacker staying alive.
  StartRoutine(HurtSequence(attacker ? attacker->position() : transform()->position()));
}

engine::Routine StickmanEnemy::HurtSequence(Vector3 attackerPosition) {
  hurtSequence = true;
  // A kinematic body ignores forces, so the impulse below would do nothing without this.
  if (rb) rb->isKinematic = false;
  engine::NavMeshAgent* agent = navMeshAgent.get();
  // The agent is halted and its path dropped first; otherwise it would keep walking against the
  // push.
  if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
    agent->setIsStopped(true);
    agent->ResetPath();
  }
  // Flattened so the push stays horizontal: an enemy at x 3 hit from x 1 is pushed along +x with
  // an impulse of repelForce.
  const Vector3 direction = Flattened(transform()->position() - attackerPosition).normalized();
  if (rb) {
    rb->setVelocity(Vector3::zero());
    rb->AddForce(direction * repelForce, engine::ForceMode::Impulse);
  }
  co_await engine::Wait::Seconds(kHurtSeconds);
  if (rb) rb->setVelocity(Vector3::zero());
  // Must be cleared before the MoveTowardsTarget call below, which sets no destination while it is
  // true.
  hurtSequence = false;
  // The agent walks again after the knock-back; left stopped, a hurt enemy would never chase again.
  if (auto* a = navMeshAgent.get()) a->setIsStopped(false);
  MoveTowardsTarget();
}

bool StickmanEnemy::IsOutOfScreen() const {
  engine::Camera* cam = nullptr;
  if (CameraController* cc = CameraController::get()) cam = cc->cam.get();
  if (!cam) cam = engine::Camera::main();
  if (!cam) return false;  // no game camera: nothing can be said to be off screen
  const Vector3 v = cam->WorldToViewportPoint(transform()->position());
  // A point exactly on the border, such as x = 1, already counts as outside.
  return !(v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f);
}

void StickmanEnemy::NotifyDeath() {
  if (EnemyController* controller = EnemyController::get()) controller->onStickmanDie.Invoke(this);
}

void StickmanEnemy::OnDestroy() {
  // The pivot is a separate object, not a child of the enemy, so it has to be destroyed
  // explicitly.
  if (meleeAttackHelperPivot) engine::Destroy(meleeAttackHelperPivot.get());
}
