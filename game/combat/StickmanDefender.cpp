/*
 * Drives the player's monster: choosing a target, turning and aiming at it, throwing pieces or
 * firing its weapon, and being knocked back, killed and revived. A tap sets overridenTarget,
 * FindObjectivesToAttack turns that or the nearest candidate into currentTargetTransform,
 * LateUpdate moves shootingPoint towards it, and DoRangedAttack launches along that line. Each
 * launch goes through SpawnPoint, LaunchCopy and SetupProjectile in that order, because SpawnPoint
 * also selects the throwingPiece that LaunchCopy copies. Health and the death sequence come from
 * Stickman; this class overrides the hooks so that death only deactivates the object and Revive
 * can bring it back.
 */
#include "game/combat/StickmanDefender.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/base/StackController.h"
#include "game/combat/CameraController.h"
#include "game/common/IMoneyBlock.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/FiringWeapon.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/Projectile.h"
#include "game/combat/ThrowableWeapon.h"
#include "game/combat/WeaponBullet.h"
#include "game/drawing/DrawPoint.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/fx/SoundCues.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(StickmanDefender) {
  f.Field("attachPoints", &StickmanDefender::attachPoints)
      .Field("auxiliarProjectile", &StickmanDefender::auxiliarProjectile)
      .Field("currentProjectile", &StickmanDefender::currentProjectile)
      .Field("hasWeapon", &StickmanDefender::hasWeapon)
      .Field("alreadyRigged", &StickmanDefender::alreadyRigged)
      .Field("rangedAttackBlockers", &StickmanDefender::rangedAttackBlockers)
      .Field("bottomBarPlaceholder", &StickmanDefender::bottomBarPlaceholder)
      .Field("multishootNShots", &StickmanDefender::multishootNShots)
      .Field("currentSizeIncrement", &StickmanDefender::currentSizeIncrement)
      .Field("rb", &StickmanDefender::rb)
      .Field("selfCollider", &StickmanDefender::selfCollider)
      .Field("throwingPiece", &StickmanDefender::throwingPiece)
      .Field("rotationSpeed", &StickmanDefender::rotationSpeed)
      .Field("attackRotationSpeed", &StickmanDefender::attackRotationSpeed)
      .Field("shootForce", &StickmanDefender::shootForce)
      .Field("attackRange", &StickmanDefender::attackRange)
      .Field("shootForwards", &StickmanDefender::shootForwards)
      .Field("movementCollider", &StickmanDefender::movementCollider)
      .Field("spinParticles", &StickmanDefender::spinParticles)
      .Field("repelForce", &StickmanDefender::repelForce)
      .Field("upVector", &StickmanDefender::upVector)
      .Field("damagePanelApparitionPercentage", &StickmanDefender::damagePanelApparitionPercentage)
      .Field("overridenTargetNullificationMaxTime", &StickmanDefender::overridenTargetNullificationMaxTime)
      .Field("stacksBag", &StickmanDefender::stacksBag)
      .Field("gatheringInterval", &StickmanDefender::gatheringInterval)
      .Field("isInvulnerable", &StickmanDefender::isInvulnerable)
      .Field("canMoveAndShoot", &StickmanDefender::canMoveAndShoot)
      .Field("bulletParticles", &StickmanDefender::bulletParticles)
      .Field("shootingAccuracySpeed", &StickmanDefender::shootingAccuracySpeed)
      .Field("multishootAttackFrequency", &StickmanDefender::multishootAttackFrequency)
      .Field("weaponRegenerationDivisor", &StickmanDefender::weaponRegenerationDivisor)
      .Method("DoRangedAttack", &StickmanDefender::DoRangedAttack)
      .Method("SendToPlayground", &StickmanDefender::SendToPlayground)
      .Method("Revive", &StickmanDefender::Revive)
      .Method("ToggleAttachPoints", &StickmanDefender::ToggleAttachPoints)
      .Method("DeactivateHealthBar", &StickmanDefender::DeactivateHealthBar)
      .Method("ActivateHealthBar", &StickmanDefender::ActivateHealthBar)
      .Method("DeactivateColliders", &StickmanDefender::DeactivateColliders)
      .Method("ActivateColliders", &StickmanDefender::ActivateColliders)
      .Method("CollectStacks", &StickmanDefender::CollectStacks);
}

namespace {

engine::LayerMask TapMask() { return engine::LayerMask::GetMask({"Enemy", "Destroyable"}); }

// The impulse turned about the world vertical axis.
Vector3 Turned(const Vector3& v, float degrees) { return Quaternion::AngleAxis(degrees, Vector3::up()) * v; }

}  // namespace

// Looked up on first use, inactive children included, and searched for again for as long as none
// is held.
engine::Animator* StickmanDefender::animator() {
  if (!animator_) animator_ = GetComponentInChildren<engine::Animator>(true);
  return animator_.get();
}

engine::Renderable* StickmanDefender::selfRenderer() {
  if (!selfRenderer_) selfRenderer_ = GetComponentInChildren<engine::Renderable>(true);
  return selfRenderer_.get();
}

void StickmanDefender::SetAnimatorBool(const char* name, bool value) {
  if (auto* a = animator()) a->SetBool(name, value);
}

void StickmanDefender::Awake() {
  Stickman::Awake();
  if (!selfCollider) selfCollider = GetComponent<engine::BoxCollider>();
  state.gManager = GameManager::get();
  // A subscription to the death event, so the HUD's finger animation stops however Die was
  // reached.
  deathToHud_ = OnStickmanDeath.Subscribe([] { CombatLinks::get().killFingerAnimation.Invoke(); });
}

// Hands the monster to physics: the body starts reacting to forces and the collider to contacts.
// The GameManager is fetched again here, replacing the one taken in Awake.
void StickmanDefender::SendToPlayground() {
  rb = GetComponent<engine::Rigidbody>();
  if (rb) rb->isKinematic = false;
  if (auto* c = GetComponent<engine::Collider>()) c->setEnabled(true);
  state.gManager = GameManager::get();
}

void StickmanDefender::Update() {
  Stickman::Update();
  if (engine::Input::GetMouseButtonDown(0)) ManualTargetSelection();

  // The panel follows crossings of a threshold, not each change of health. With maxHealth 10 and a
  // share of 0.3 it is shown below 3 and hidden above 3; at exactly 3 it stays as it is, and
  // showingDamagePanel keeps either signal from repeating every frame.
  const float panelAt = maxHealth * damagePanelApparitionPercentage;
  if (health < panelAt && !state.showingDamagePanel) {
    state.showingDamagePanel = true;
    CombatLinks::get().showDamagePanel.Invoke();
  } else if (health > panelAt && state.showingDamagePanel) {
    state.showingDamagePanel = false;
    CombatLinks::get().hideDamagePanel.Invoke();
  }

  // Each tap that hits something restarts this counter, so a chosen target lapses after
  // overridenTargetNullificationMaxTime without a new tap.
  state.overridenTargetNullificationCounter += engine::Time::deltaTime();
  if (state.overridenTargetNullificationCounter > overridenTargetNullificationMaxTime) state.overridenTarget = nullptr;

  // Pushes never carry over between frames: the monster moves by physics moves only.
  if (rb && !rb->isKinematic) rb->setVelocity(Vector3::zero());
}

// Casts a ray from the tapped pixel and makes what it meets the preferred target.
void StickmanDefender::ManualTargetSelection() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector2 p = engine::Input::mousePosition();
  engine::Ray ray = cam->ScreenPointToRay(Vector3(p.x, p.y, 0.f));
  const int enemy = engine::LayerMask::NameToLayer("Enemy");
  const int destroyable = engine::LayerMask::NameToLayer("Destroyable");
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction, kTapRayLength, TapMask())) {
    GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    // The mask already filters the ray; the layer is tested again on the collider's own object,
    // since that object becomes the target.
    if (!go || (go->layer() != enemy && go->layer() != destroyable)) continue;
    // The loop does not stop at a match, so with several objects along the ray the last one in the
    // list is kept.
    state.overridenTarget = go->transform();
    state.overridenTargetNullificationCounter = 0.f;
  }
  // A target within range is answered at once with an extra shot, outside the rhythm of the normal
  // attack.
  if (state.overridenTarget &&
      Vector3::Distance(state.overridenTarget->position(), transform()->position()) <= attackRange)
    ExtraAttack();
}

// Picks the nearest living enemy by centre distance first and tests range and activity on that one
// alone, so a farther enemy is not tried when the nearest fails. With range 5 and an extra radius
// of 1, an enemy 5.8 away is accepted.
Stickman* StickmanDefender::ClosestEnemy(const Vector3& from, float range, const std::vector<Stickman*>& enemies) {
  Stickman* best = nullptr;
  float bestDistance = 0.f;
  for (Stickman* e : enemies) {
    if (!e || !e->alive()) continue;
    float d = Vector3::Distance(from, e->transform()->position());
    if (!best || d < bestDistance) {  // ties keep list order
      best = e;
      bestDistance = d;
    }
  }
  if (!best) return nullptr;
  if (bestDistance > range + best->TargetExtraRadius()) return nullptr;
  if (!best->gameObject()->activeInHierarchy()) return nullptr;
  return best;
}

Stickman* StickmanDefender::CurrentClosestEnemy() const {
  auto& links = CombatLinks::get();
  // Without a registered supplier of enemies there is nothing to search.
  if (!links.liveEnemies) return nullptr;
  return ClosestEnemy(transform()->position(), attackRange, links.liveEnemies());
}

// The same nearest-first search over the level's own targets, which have no extra radius: the
// plain attackRange is the limit.
Transform* StickmanDefender::ClosestPlayerTarget() const {
  LevelView* level = GameManager::Level();
  if (!level) return nullptr;
  Transform* best = nullptr;
  float bestDistance = 0.f;
  const Vector3 from = transform()->position();
  for (auto& t : level->playerTargets) {
    if (!t) continue;
    float d = Vector3::Distance(from, t->transform()->position());
    if (!best || d < bestDistance) {
      best = t->transform();
      bestDistance = d;
    }
  }
  if (!best || bestDistance > attackRange) return nullptr;
  return best;
}

// Chooses the target in order of preference: the tapped one, then the nearest enemy, then a target
// of the level. The result stays in currentTargetTransform for the aiming and launching code. A
// grown monster (currentSizeIncrement above 0) leaves the current choice untouched.
void StickmanDefender::FindObjectivesToAttack() {
  if (currentSizeIncrement > 0.f) return;
  const Vector3 self = transform()->position();
  // A tapped target that gets out of range is forgotten, not just passed over, so it is not taken
  // up again when it comes back.
  if (state.overridenTarget && Vector3::Distance(state.overridenTarget->position(), self) > attackRange) state.overridenTarget = nullptr;

  float reach = attackRange;
  state.targetIsClosestEnemy = false;
  if (state.overridenTarget && state.overridenTarget->gameObject()->activeInHierarchy()) {
    state.currentTargetTransform = state.overridenTarget;
  } else if (Stickman* enemy = CurrentClosestEnemy()) {
    state.currentTargetTransform = enemy->transform();
    // Extended by the same radius ClosestEnemy allowed; without it a large enemy accepted there
    // would fail the distance test below.
    reach += enemy->TargetExtraRadius();
    state.targetIsClosestEnemy = true;
  } else {
    state.currentTargetTransform = ClosestPlayerTarget();
  }

  if (state.currentTargetTransform && Vector3::Distance(state.currentTargetTransform->position(), self) <= reach) {
    // Multishot neither turns the monster nor starts the shooting animation here; its shots come
    // from the timer in LateUpdate.
    if (multiShotEnabled()) return;
    LookAtPosition(state.currentTargetTransform->position());
    SetAnimatorBool("IsShooting", true);
  } else {
    SetAnimatorBool("IsShooting", false);
  }
}

// Turns the monster about the vertical axis only, by at most one step per call. The step is not
// scaled by frame time, so the turning speed depends on how often this is called.
void StickmanDefender::LookAtPosition(Vector3 lookPoint) {
  Transform* t = transform();
  const Vector3 self = t->position();
  Quaternion desired;
  float step;
  // A monster that shoots on the move faces its target, whatever point the caller passed.
  if (canMoveAndShoot && state.currentTargetTransform) {
    Vector3 target = state.currentTargetTransform->position();
    Vector3 dir = Vector3(target.x, self.y, target.z) - self;
    // Directly above or below the target no horizontal direction is left to turn to.
    if (dir.magnitude() < 1e-6f) return;
    desired = Quaternion::LookRotation(dir, Vector3::up());
    step = attackRotationSpeed;
  } else {
    Vector3 flat(lookPoint.x, self.y, lookPoint.z);
    Vector3 dir = (flat - self).normalized();
    if (flat == self || dir.magnitude() < 1e-6f) return;
    desired = Quaternion::LookRotation(dir, Vector3::up());
    // The attack speed applies whenever there is a target, the ordinary one when just walking.
    step = state.currentTargetTransform ? attackRotationSpeed : rotationSpeed;
  }
  state.targetRotation = Quaternion::RotateTowards(t->rotation(), desired, step);
  if (!(state.targetRotation == Quaternion::identity())) t->setRotation(state.targetRotation);
}

// Only a grown monster shakes the playground, and the shaking stops when it stands still.
void StickmanDefender::ShakeIfGiant(bool isMoving) {
  if (currentSizeIncrement <= 0.f) return;
  CameraController* cc = CameraController::get();
  if (!cc) return;
  if (isMoving) cc->MakePlayGroundShake();
  else cc->StopPlaygroundShake();
}

void StickmanDefender::LateUpdate() {
  // Aim smoothing, after every per-frame step.
  const float dt = engine::Time::deltaTime();
  if (state.currentTargetTransform) {
    // A new target resets the accuracy, so the aim has to settle again. At shootingAccuracySpeed 2
    // the accuracy climbs from 0 to 1 in half a second, and from then on shootingPoint lies
    // exactly on the target.
    if (!state.lastTransform || state.lastTransform != state.currentTargetTransform) state.accuracy = 0.f;
    state.accuracy = engine::Mathf::MoveTowards(state.accuracy, 1.f, shootingAccuracySpeed * dt);
    state.shootingPoint = Vector3::Lerp(state.shootingPoint, state.currentTargetTransform->position(), state.accuracy);
    state.lastTransform = state.currentTargetTransform;
  } else {
    Transform* t = transform();
    // Without a target the aim drifts back to a point just in front of the body, so the next one
    // is approached from there and not from where the last target stood.
    Vector3 rest = t->position() + t->up() * 0.6f + t->forward();
    state.shootingPoint = Vector3::MoveTowards(state.shootingPoint, rest, 6.f * shootingAccuracySpeed * dt);
  }
  // Multishot fires on its own clock. The timer restarts before the attack, so an attempt that
  // launches nothing still costs a full interval.
  if (multishootNShots > 0) {
    state.lastMultiAttack += dt;
    if (state.lastMultiAttack > multishootAttackFrequency) {
      state.lastMultiAttack = 0.f;
      DoRangedAttack();
    }
  }
}

// Returns where the next projectile starts and, on the way, sets throwingPiece and the flags for a
// firing weapon and an aerial enemy. Both attacks must therefore call it before LaunchCopy.
Vector3 StickmanDefender::SpawnPoint() {
  Vector3 start = selfCollider ? selfCollider->transform()->TransformPoint(selfCollider->center)
                               : transform()->position();
  // The same fixed offset on all three axes, not a random one.
  start = start + Vector3(kSpawnJitter, kSpawnJitter, kSpawnJitter);
  Vector3 point = start;
  if (hasWeapon) {
    if (!currentProjectile) {
      engine::Debug::LogWarning("Character Has Weapon but currentProjectile is null, Check this");
    } else {
      Vector3 taken;
      // A gun on the arm stays there and its bullet prefab is launched from the gun's position;
      // any other weapon is thrown itself, from where it is held.
      if (auto* gun = currentProjectile->GetComponentInChildren<FiringWeapon>(true)) {
        state.isUsingFiringWeapon = true;
        throwingPiece = gun->bulletPrefab;
        taken = gun->transform()->position();
      } else {
        throwingPiece = currentProjectile;
        taken = currentProjectile->transform()->position();
      }
      // Only the height is limited, so an arm drawn very low or very high still launches at a
      // usable level.
      taken.y = engine::Mathf::Clamp(taken.y, kMinWeaponHeight, kMaxWeaponHeight);
      point = taken;
    }
  } else {
    throwingPiece = currentProjectile;
  }
  // Multishot replaces the position found above but keeps the throwingPiece chosen there. The
  // start is 0.2 ahead of the monster and 0.4 up, or 0.8 when the nearest enemy is in the air, and
  // its world height is then clamped.
  if (multiShotEnabled()) {
    Stickman* closest = CurrentClosestEnemy();
    state.closestEnemyIsAereal = closest && closest->transform()->position().y > kAerialHeight;
    Transform* t = transform();
    point = t->position() + t->forward() * 0.2f + Vector3::up() * (state.closestEnemyIsAereal ? 0.8f : 0.4f);
    point.y = engine::Mathf::Clamp(point.y, kMultishotMinHeight, kMultishotMaxHeight);
  }
  return point;
}

// Returns an active copy, free of the monster and with a gravity-free Rigidbody, or null when
// there is nothing to launch. Callers rely on that body being present and use it without a check.
GameObject* StickmanDefender::LaunchCopy(const Vector3& at, bool hideWeapon) {
  if (!throwingPiece) return nullptr;
  // Copied before the weapon's renderers are switched off below, so the hiding does not reach this
  // copy.
  GameObject* copy = engine::Instantiate(throwingPiece.get(), at, throwingPiece->transform()->rotation(), transform());
  if (!copy) return nullptr;
  copy->SetActive(true);
  SoundCues::Fire("WeaponThrow");
  // A WeaponBullet on the copy means a gun fired, and the gun stays visible on the arm.
  if (hideWeapon && hasWeapon && !copy->GetComponentInChildren<WeaponBullet>(true)) {
    // The weapon itself flies: the one on the arm hides until it grows back.
    for (auto* mr : throwingPiece->GetComponentsInChildren<engine::MeshRenderer>(true)) mr->setEnabled(false);
    StartRoutine(RestoreWeapon(multiShotEnabled()));
  }
  // Detached before the scale is set; still under the monster, a thrown piece would also be sized
  // by the monster's own scale.
  copy->transform()->SetParent(nullptr, true);
  if (!hasWeapon) copy->transform()->setLocalScale(Vector3::one() * kThrownPieceScale);
  copy->transform()->setPosition(at);
  auto* body = copy->GetComponent<engine::Rigidbody>();
  if (!body) body = copy->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  return copy;
}

// Makes a launched copy behave as a projectile: its layer, something to collide with, and the
// contact rules of Projectile. Parts already on the piece are kept and not added twice.
void StickmanDefender::SetupProjectile(GameObject* projectile) {
  projectile->setLayer(engine::LayerMask::NameToLayer("Projectile"));
  // Only drawn pieces get a collider built from their mesh; a weapon is left with what its prefab
  // brings.
  if (!projectile->GetComponent<engine::Collider>() && !hasWeapon) {
    auto* mc = projectile->AddComponent<engine::MeshCollider>();
    mc->setEnabled(false);  // the hull is built when it is enabled
    mc->convex = true;
    mc->setEnabled(true);
  }
  auto* p = projectile->GetComponent<Projectile>();
  if (!p) p = projectile->AddComponent<Projectile>();
  // Marks it as thrown, so that Projectile removes it once it has fallen below the arena.
  p->isThrown = true;
}

void StickmanDefender::AddBulletTrail(GameObject* projectile) {
  if (!bulletParticles || !projectile) return;
  // The trail hangs on the first child when there is one, otherwise on the projectile's root.
  Transform* parent = projectile->transform()->childCount() > 0 ? projectile->transform()->GetChild(0)
                                                                 : projectile->transform();
  GameObject* trail = engine::Instantiate(bulletParticles.get(), parent);
  if (!trail) return;
  trail->SetActive(true);
  trail->transform()->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
}

// Clones a projectile that has been through SetupProjectile, so layer, collider and Projectile
// component are already in place, and pushes the clone along the impulse turned by `angle`
// degrees. The original keeps its own course.
GameObject* StickmanDefender::SpreadCopy(GameObject* projectile, const Vector3& impulse, float angle) {
  GameObject* copy = engine::Instantiate(projectile, projectile->transform()->position(),
                                         projectile->transform()->rotation());
  if (!copy) return nullptr;
  auto* body = copy->GetComponent<engine::Rigidbody>();
  if (!body) body = copy->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  body->AddForce(Turned(impulse, angle), engine::ForceMode::Impulse);
  return copy;
}

void StickmanDefender::DoRangedAttack() {
  // Multishot fires straight ahead and so needs no target.
  if (!state.currentTargetTransform && !multiShotEnabled()) return;
  const Vector3 at = SpawnPoint();
  GameObject* projectile = LaunchCopy(at, true);
  if (!projectile) return;

  // The direction is normalized first, so shootForce alone sets the strength, not the distance to
  // the target.
  Vector3 impulse = multiShotEnabled() ? transform()->forward() * shootForce
                                       : (state.shootingPoint - at).normalized() * shootForce;
  // Pushed by an impulse once, here; SetupBullet then receives the same vector.
  projectile->GetComponent<engine::Rigidbody>()->AddForce(impulse, engine::ForceMode::Impulse);
  if (auto* bullet = projectile->GetComponent<WeaponBullet>()) bullet->SetupBullet(impulse, multiShotEnabled());
  SetupProjectile(projectile);

  if (multiShotEnabled()) {
    const int n = multishootNShots;
    // Spreads n copies around the original in steps of 10 degrees, skipping 0 because the original
    // flies there. With n = 2 the copies go to -10 and 10, with n = 4 to -20, -10, 10 and 20,
    // making n + 1 projectiles in all.
    float angle = -5.f * static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
      if (angle == 0.f) angle += 10.f;
      AddBulletTrail(SpreadCopy(projectile, impulse, angle));
      angle += 10.f;
    }
    AddBulletTrail(projectile);
  }
  if (canMoveAndShoot) AddBulletTrail(projectile);
}

// One additional shot in answer to a tap. It aims straight at the current target, not at the
// smoothed shootingPoint, and leaves the weapon on the arm visible.
void StickmanDefender::ExtraAttack() {
  if (!state.currentTargetTransform) return;
  const Vector3 at = SpawnPoint();
  GameObject* projectile = LaunchCopy(at, false);
  if (!projectile) return;
  Vector3 impulse = (state.currentTargetTransform->position() - at).normalized() * shootForce;
  projectile->GetComponent<engine::Rigidbody>()->AddForce(impulse, engine::ForceMode::Impulse);
  if (auto* bullet = projectile->GetComponent<WeaponBullet>()) bullet->SetupBullet(impulse, false);
  SetupProjectile(projectile);
  auto* thrown = projectile->GetComponent<ThrowableWeapon>();
  // A splitting weapon sends two more copies, kSplitAngle to either side, for three projectiles in
  // all.
  if (thrown && thrown->splitInMultipleShoots) {
    SpreadCopy(projectile, impulse, -kSplitAngle);
    SpreadCopy(projectile, impulse, kSplitAngle);
  }
}

engine::Routine StickmanDefender::RestoreWeapon(bool multishot) {
  // Kept for the whole routine, because a later SpawnPoint may point throwingPiece at another
  // piece while this one is still hidden.
  Ref<GameObject> piece = throwingPiece;
  if (!multishot) {
    // Both times scale with weaponRegenerationDivisor: at 2 the weapon stays hidden for 0.3 s and
    // then grows for 0.4 s.
    co_await engine::Wait::Seconds(weaponRegenerationDivisor * 0.15f);
    if (!piece) co_return;
    for (auto* mr : piece->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      mr->setEnabled(true);
      Transform* t = mr->transform();
      // The own scale is read before it is zeroed; it is the size the tween grows back to.
      Vector3 own = t->localScale();
      t->setLocalScale(Vector3::zero());
      engine::Tweens::Scale(t, own, weaponRegenerationDivisor * 0.2f);
    }
  } else {
    // In multishot the weapon is shown again with no pause and no growth.
    for (auto* mr : piece->GetComponentsInChildren<engine::MeshRenderer>(true)) mr->setEnabled(true);
    co_await engine::Wait::NextFrame();
  }
}

// Only the knockback is held back here: while one is running, or on an inactive object, no other
// starts, but GetDamage still takes the health off. Without an attacker the monster's own position
// is used, which leaves no direction to be pushed in.
void StickmanDefender::DisplayDamageEffects(Transform* attacker) {
  if (!gameObject()->activeInHierarchy() || state.hurtSequence) return;
  StartRoutine(Hurt(attacker ? attacker->position() : transform()->position()));
}

// Takes the attacker's position by value, since the attacker may be gone before the routine ends.
engine::Routine StickmanDefender::Hurt(Vector3 attackerPosition) {
  state.hurtSequence = true;
  auto* body = rb ? rb.get() : GetComponent<engine::Rigidbody>();
  if (body) {
    // A kinematic body ignores forces, so it is released first, and its old motion is cleared to
    // keep the push equally strong each time.
    body->isKinematic = false;
    body->setVelocity(Vector3::zero());
    Vector3 direction = (transform()->position() - attackerPosition).normalized();
    body->AddForce(direction * repelForce, engine::ForceMode::Impulse);
  }
  engine::Haptics::Play(engine::HapticKind::Medium);
  co_await engine::Wait::Seconds(kHurtSeconds);
  if (body && body->alive()) body->setVelocity(Vector3::zero());
  state.hurtSequence = false;
}

// A touch opens money blocks at any size, but only a grown monster breaks stones.
void StickmanDefender::OnCollisionEnter(const engine::Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  if (auto* block = other->GetComponent<IMoneyBlock>()) block->SpawnMoney();
  if (currentSizeIncrement > 0.f && collision.collider && collision.collider->CompareTag("Stone")) {
    GameObject* stone = collision.collider->gameObject();
    // The children are detached first; left in place they would be switched off together with the
    // stone.
    stone->transform()->DetachChildren();
    CombatLinks::get().makeStoneBreaking.Invoke(stone->transform()->position());
    stone->SetActive(false);
  }
}

// Death has deactivated the monster, so the routine is run on a manager that is still active: the
// GameManager, or failing that the CharacterManager.
void StickmanDefender::Revive() {
  Ref<StickmanDefender> self(this);
  engine::Behaviour* host = GameManager::get();
  if (!host) host = CharacterManager::get();
  if (!host) {
    engine::Debug::LogWarning("Revive: no GameManager to run the revival on");
    return;
  }
  host->StartRoutine(ReviveRoutine(self));
}

// Works through a Ref and checks it again after each wait, because the monster can be destroyed
// meanwhile. The object is activated before its health is reset and its effects play.
engine::Routine StickmanDefender::ReviveRoutine(Ref<StickmanDefender> defender) {
  co_await engine::Wait::Seconds(kReviveDelay);
  if (!defender) co_return;
  CombatLinks::get().makeEnergyNova.Invoke(defender->transform()->position());
  defender->gameObject()->SetActive(true);
  defender->ResetHealth();
  if (defender->spinParticles) defender->spinParticles->Play();
  // A plain turn to 360 degrees would end where it began; the relative FastBeyond360 mode makes it
  // a full spin.
  engine::Tweens::Rotate(defender->transform(), Vector3(0.f, 360.f, 0.f), kReviveSpinSeconds,
                         engine::RotateMode::FastBeyond360)
      .SetRelative();
  co_await engine::Wait::Seconds(kReviveGraceSeconds);
  // isDead stays true until the grace time is over, and until then DecreaseHealth ignores every
  // hit.
  if (defender) defender->isDead = false;
}

// Null clears both fields. SpawnPoint then passes an empty throwingPiece on and nothing is
// launched until currentProjectile is set again.
void StickmanDefender::SetWeapon(GameObject* weapon) {
  currentProjectile = weapon;
  hasWeapon = weapon != nullptr;
}

// Only the renderers are switched; the attach points themselves stay active and usable.
void StickmanDefender::ToggleAttachPoints() {
  state.showingAttachPoints = !state.showingAttachPoints;
  for (auto& p : attachPoints)
    if (p)
      if (auto* mr = p->GetComponent<engine::MeshRenderer>()) mr->setEnabled(state.showingAttachPoints);
}

void StickmanDefender::DeactivateHealthBar() {
  if (healthBarController) healthBarController->gameObject()->SetActive(false);
}

void StickmanDefender::ActivateHealthBar() {
  if (healthBarController) healthBarController->gameObject()->SetActive(true);
}

// Affects movementCollider alone; selfCollider, which SpawnPoint measures from, is left as it is.
void StickmanDefender::DeactivateColliders() {
  if (movementCollider) movementCollider->setEnabled(false);
}

void StickmanDefender::ActivateColliders() {
  if (movementCollider) movementCollider->setEnabled(true);
}

// The stack may sit on an inactive child of the touched object, so those are searched too. Without
// a bag nothing is collected.
void StickmanDefender::CollectStacks(GameObject* touched) {
  IStacksBag* bag = GetStacksBag();
  if (!touched || !bag) return;
  if (auto* stack = touched->GetComponentInChildren<StackController>(true)) bag->AddStack(stack);
}

// Gathering borrows the shooting animation, so it shares the flag that FindObjectivesToAttack sets
// and clears.
void StickmanDefender::TryGatherStack() { SetAnimatorBool("IsShooting", true); }
void StickmanDefender::StopGathering() { SetAnimatorBool("IsShooting", false); }

// Called from Die before the object is deactivated, so listeners still find the monster active.
void StickmanDefender::NotifyDeath() {
  if (CharacterManager* cm = CharacterManager::get()) cm->onStickmanDie.Invoke(this);
}

// Replaces the base class's destruction: Revive needs the same object, with its weapon and
// settings, to switch on again.
void StickmanDefender::DisposeAfterDeath() { gameObject()->SetActive(false); }
