/*
 * Moves the monster between the ground and the tower top and fires bullets while it is up there.
 * Entering the zone offers a button, Climb takes away ground control and physics, and Descend
 * gives them back. Two flags order this: characterTransitioning blocks new requests during a move,
 * and activateShooting marks the monster as up and lets Update fire. What Climb switches off or
 * overwrites is remembered in members, so Descend depends on a Climb before it.
 */
#include "game/base/SnippingTowerController.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/base/StacksBag.h"
#include "game/combat/CameraController.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/ZelvoJoystick.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/ui/ShooterCrosshair.h"
#include "game/ui/TowerGUIController.h"

ENGINE_DEFINE_COMPONENT(SnippingTowerController) {
  f.Field("snippingPosition", &SnippingTowerController::snippingPosition)
      .Field("animationTime", &SnippingTowerController::animationTime)
      .Field("snippingCamera", &SnippingTowerController::snippingCamera)
      .Field("bullet", &SnippingTowerController::bullet)
      .Field("shootingOrigin", &SnippingTowerController::shootingOrigin)
      .Field("shootingForce", &SnippingTowerController::shootingForce)
      .Field("shootPeriod", &SnippingTowerController::shootPeriod)
      .Field("nearTowerPlaceholder", &SnippingTowerController::nearTowerPlaceholder)
      .Field("OnCharacterNearTowerEvent", &SnippingTowerController::OnCharacterNearTowerEvent)
      .Field("zoneDetector", &SnippingTowerController::zoneDetector)
      .Method("OnCharacterNearTower", &SnippingTowerController::OnCharacterNearTower)
      .Method("OnCharacterExitTower", &SnippingTowerController::OnCharacterExitTower)
      .Method("SetCharacterSnipping", &SnippingTowerController::SetCharacterSnipping)
      .Method("SetCharacterToGround", &SnippingTowerController::SetCharacterToGround)
      .Method("AutomaticShoot", &SnippingTowerController::AutomaticShoot)
      .Method("Shoot", &SnippingTowerController::Shoot);
}

using engine::Vector3;

namespace {
// Null when there is no manager or no current ground monster; callers have to check.
StickmanDefender* GroundMonster() {
  CharacterManager* cm = CharacterManager::get();
  return cm ? cm->currentGroundDefender.get() : nullptr;
}
}  // namespace

void SnippingTowerController::Start() {
  if (snippingCamera) snippingCamera->priority = kIdleCameraPriority;
  // The developer key P climbs the tower from wherever the monster is.
  developerKey_ = LevelLoopLinks::get().activateSnipingTower.Subscribe([this] { SetCharacterSnipping(); });
  StartRoutine(EnableZoneLater());
}

// The zone object is switched on only after a delay, so it reports nobody before then if it starts
// out inactive.
engine::Routine SnippingTowerController::EnableZoneLater() {
  co_await engine::Wait::Seconds(kZoneDelaySeconds);
  if (zoneDetector) zoneDetector->SetActive(true);
}

void SnippingTowerController::OnCharacterNearTower() {
  StickmanDefender* monster = GroundMonster();
  // Leaves before both the button and the event, so listeners are not told about an oversized
  // monster either.
  if (monster && monster->currentSizeIncrement > 0.f) return;  // a giant does not fit up there
  if (TowerGUIController* gui = TowerGUIController::get()) gui->ShowEnterButton(this);
  OnCharacterNearTowerEvent.Invoke(this);
}

void SnippingTowerController::OnCharacterExitTower() {
  if (TowerGUIController* gui = TowerGUIController::get()) gui->HideEnterButton();
}

void SnippingTowerController::SetCharacterSnipping() {
  // Refuses while a climb or descent is running and when the monster is already up, so a second
  // climb cannot overwrite the saved body settings with the frozen ones.
  if (characterTransitioning || activateShooting) return;
  if (!GroundMonster() || !snippingPosition) {
    engine::Debug::LogWarning("(Tower) No monster in play to climb the tower");
    return;
  }
  StartRoutine(Climb());
}

void SnippingTowerController::SetCharacterToGround() {
  // The reverse condition: coming down is possible only after a climb has finished.
  if (characterTransitioning || !activateShooting) return;
  StartRoutine(Descend());
}

// Turns the monster at once to the tower's facing, then slides it to the given point over
// animationTime. It needs snippingPosition, which SetCharacterSnipping checks before any climb
// starts.
void SnippingTowerController::FaceAndMove(StickmanDefender* monster, Vector3 to) {
  engine::Transform* t = monster->transform();
  Vector3 facing = snippingPosition->forward();
  // Flattened so that a tilted marker does not tilt the monster; a marker pointing straight up or
  // down leaves the rotation as it was.
  facing.y = 0.f;
  if (facing.sqrMagnitude() > 1e-6f) t->setRotation(engine::Quaternion::LookRotation(facing.normalized()));
  // Ends tweens still running on this transform, which would otherwise pull against the new move.
  engine::Tweens::Kill(t);
  engine::Tweens::Move(t, to, animationTime);
}

// Works in three stages: freeze the body and start the move, switch off the ground controls one
// frame later, and allow shooting once the move time has passed.
engine::Routine SnippingTowerController::Climb() {
  characterTransitioning = true;
  // Held as a Ref because the monster may disappear during the waits, so it is tested again after
  // them.
  engine::Ref<StickmanDefender> monster(GroundMonster());
  if (CameraController* cc = CameraController::get()) cc->SetSnipingCamera(snippingCamera.get());
  // Held in place up there: with its movement collider off the body would fall through the tower's top.
  if (engine::Rigidbody* body = monster->rb.get()) {
    // Gravity and constraints must be saved before the lines below overwrite them; Descend
    // restores them from here.
    heldBody_ = {true, body->useGravity, body->constraints};
    body->setVelocity(Vector3::zero());
    body->useGravity = false;
    body->constraints = engine::RigidbodyConstraints::FreezeAll;
  }
  FaceAndMove(monster.get(), snippingPosition->position());
  monster->DeactivateHealthBar();
  co_await engine::Wait::NextFrame();

  if (ShooterCrosshair* crosshair = ShooterCrosshair::get()) crosshair->SetCrosshairVisibility(true);
  if (CharacterManager* cm = CharacterManager::get()) {
    cm->Move({0.f, 0.f});  // a finger held on the joystick must not walk it off when it comes down
    cm->DeactivateCharacterMovement();
  }
  if (monster) monster->DeactivateColliders();
  if (auto* js = engine::GameObject::FindObjectOfType<ZelvoJoystick>()) {
    // Kept in a member so that Descend can switch the same object on again.
    joystick_ = js->transform()->root()->gameObject();  // the whole on-screen joystick, ring and knob
    joystick_->SetActive(false);
  }
  if (auto* bag = engine::GameObject::FindObjectOfType<StacksBag>()) stacksBag = bag->gameObject();
  if (stacksBag) stacksBag->SetActive(false);
  if (TowerGUIController* gui = TowerGUIController::get()) gui->HideEnterButton();
  // As long as the move tween, so the exit button and the first shot wait for the arrival.
  co_await engine::Wait::Seconds(animationTime);

  if (TowerGUIController* gui = TowerGUIController::get()) gui->ShowExitButton(this);
  characterTransitioning = false;
  activateShooting = true;
}

// Undoes the climb, but gives back colliders, physics and controls only after the move has ended,
// so the body is not free to fall or collide on the way down.
engine::Routine SnippingTowerController::Descend() {
  characterTransitioning = true;
  engine::Ref<StickmanDefender> monster(GroundMonster());
  if (CameraController* cc = CameraController::get()) cc->DeactivateSnipingCamera(snippingCamera.get());
  if (monster) {
    // Without a placeholder the monster lands at the tower's own position.
    const Vector3 below = nearTowerPlaceholder ? nearTowerPlaceholder->position() : transform()->position();
    FaceAndMove(monster.get(), below);
  }
  if (ShooterCrosshair* crosshair = ShooterCrosshair::get()) crosshair->SetCrosshairVisibility(false);
  co_await engine::Wait::Seconds(animationTime);

  if (monster) {
    monster->ActivateHealthBar();
    monster->ActivateColliders();
    // The held flag guards against writing back settings that were never saved, as when the
    // monster had no body during the climb.
    if (engine::Rigidbody* body = monster->rb.get(); body && heldBody_.held) {
      body->useGravity = heldBody_.useGravity;
      body->constraints = heldBody_.constraints;
      heldBody_.held = false;
    }
  }
  if (CharacterManager* cm = CharacterManager::get()) cm->ActivateCharacterMovement();
  if (joystick_) {
    joystick_->SetActive(true);
    // The joystick was switched off during the stay, so it is set up afresh before use.
    if (auto* js = joystick_->GetComponentInChildren<ZelvoJoystick>()) js->InitJoystick();
  }
  if (stacksBag) stacksBag->SetActive(true);
  if (TowerGUIController* gui = TowerGUIController::get()) gui->HideExitButton();
  // Cleared last: until here neither a new climb nor a second descent can start.
  characterTransitioning = false;
  activateShooting = false;
}

void SnippingTowerController::Update() {
  // The timer runs on the ground too, so the first shot comes in the first frame up there.
  shootTimer += engine::Time::deltaTime();
  // With a period of 1, a monster that spent 5 seconds getting up has a timer of at least 5 and
  // fires at once; after that it resets to 0 for each attempt, even one that finds no target.
  if (activateShooting && shootTimer > shootPeriod) {
    shootTimer = 0.f;
    AutomaticShoot();
  }
}

// Fires only when the crosshair finds a target within the automatic distance, and reports to the
// crosshair each time whether it did.
void SnippingTowerController::AutomaticShoot() {
  ShooterCrosshair* crosshair = ShooterCrosshair::get();
  if (!crosshair || !shootingOrigin) return;
  engine::Transform* target = nullptr;
  // The target is filled in by reference; the returned point is not needed here, since only real
  // targets are shot at.
  crosshair->GetCrosshairTargetPoint(target, kAutomaticDistance);
  crosshair->IsAimingToTarget(target != nullptr);
  if (target) Fire(target->position());
}

// Fires without waiting for the timer and without needing a target.
void SnippingTowerController::Shoot() {
  ShooterCrosshair* crosshair = ShooterCrosshair::get();
  if (!crosshair || !shootingOrigin) return;
  engine::Transform* target = nullptr;
  const Vector3 point = crosshair->GetCrosshairTargetPoint(target, kManualDistance);
  // A found target's own position is preferred; otherwise the shot goes to the point the crosshair
  // returned.
  Fire(target ? target->position() : point);
}

// Callers must have checked shootingOrigin; only the bullet template is checked here.
void SnippingTowerController::Fire(Vector3 toward) {
  if (!bullet) return;
  const Vector3 from = shootingOrigin->position();
  engine::GameObject* copy = engine::Instantiate(bullet.get(), from, engine::Quaternion::identity());
  if (!copy) return;
  copy->SetActive(true);
  if (auto* body = copy->GetComponent<engine::Rigidbody>()) {
    // Forces do not move a kinematic body, so this is turned off before the impulse.
    body->isKinematic = false;
    // The direction has length 1, so near and far targets get the same impulse of shootingForce.
    body->AddForce((toward - from).normalized() * shootingForce, engine::ForceMode::Impulse);
  }
}
