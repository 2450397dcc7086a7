/*
 * Takes the player's fighter from the modelling zone into the level and on to the next one. Awake
 * makes a modelling fighter; SendCharacter puts a ground fighter into play, either moving the
 * drawn parts onto it or reusing the kept one; Move stores the joystick value and FixedUpdate
 * turns it into steps, animation and attacks. currentGroundDefender is the shared handle: while it
 * is null, movement steps, attacks, the celebration and saving are skipped. The kept fighter is
 * held by the runtime, not by the component, so the next scene's manager can find it.
 */
#include "game/combat/CharacterManager.h"

#include "engine/core/SceneSingleton.h"
#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "game/combat/CameraController.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/StickmanDefender.h"
#include "game/drawing/DrawPoint.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/flow/LevelView.h"

using engine::Ref;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(CharacterManager) {
  f.Field("invertControls", &CharacterManager::invertControls)
      .Field("defenderPrefabs", &CharacterManager::defenderPrefabs)
      .Field("modelingZone", &CharacterManager::modelingZone)
      .Field("spawnZone", &CharacterManager::spawnZone)
      .Field("currentDefender", &CharacterManager::currentDefender)
      .Field("currentGroundDefender", &CharacterManager::currentGroundDefender)
      .Field("characterMovementDisable", &CharacterManager::characterMovementDisable)
      .Field("moveByTransform", &CharacterManager::moveByTransform)
      .Field("speed", &CharacterManager::speed)
      .Field("characterCanMove", &CharacterManager::characterCanMove)
      .Field("speedMultiplier", &CharacterManager::speedMultiplier)
      .Method("NewDefender", &CharacterManager::NewDefender)
      .Method("SendCharacter", &CharacterManager::SendCharacter)
      .Method("DeactivateCharacterMovement", &CharacterManager::DeactivateCharacterMovement)
      .Method("ActivateCharacterMovement", &CharacterManager::ActivateCharacterMovement)
      .Method("SaveCurrentDefender", &CharacterManager::SaveCurrentDefender)
      .Method("DestroyPreviousCharacter", &CharacterManager::DestroyPreviousCharacter)
      .Method("OnRewardSeen", &CharacterManager::OnRewardSeen)
      .Method("ShowCelebration", &CharacterManager::ShowCelebration)
      .Method("ToggleAttachPoints", &CharacterManager::ToggleAttachPoints);
}

namespace {

struct CharacterManagerStatics {
  Ref<StickmanDefender> previousDefender;  // the kept monster: survives scene reloads
};

CharacterManagerStatics& Statics() { return engine::Runtime::Current()->Statics<CharacterManagerStatics>(); }

// Where SaveCurrentDefender leaves the kept fighter until SendCharacter(true) moves it to
// spawnZone.
const Vector3 kParkingPlace(500.f, 500.f, 500.f);

}  // namespace

CharacterManager* CharacterManager::get() { return engine::SceneSingleton<CharacterManager>::Get(); }

StickmanDefender* CharacterManager::previousDefender() { return Statics().previousDefender.get(); }
void CharacterManager::setPreviousDefender(StickmanDefender* d) { Statics().previousDefender = d; }

void CharacterManager::Awake() {
  engine::SceneSingleton<CharacterManager>::Set(this);
  NewDefender();
  onDie_ = onStickmanDie.Subscribe([this](Stickman* s) { OnDefenderDie(s); });
  if (StickmanDefender* kept = previousDefender()) kept->transform()->setRotation(engine::Quaternion::identity());
  onCelebration_ = LevelLoopLinks::get().showCelebration.Subscribe([this](bool win) { ShowCelebration(win); });
}

// The game's start sends the newly drawn fighter, so a kept one that is not the ground fighter is
// destroyed then.
void CharacterManager::Start() {
  if (GameManager* gm = GameManager::get())
    onGameStart_ = gm->OnGameStart.Subscribe([this] { SendCharacter(false); });
}

// Empty template slots are dropped first, so the random pick cannot land on one. With no usable
// template, currentDefender keeps its old value.
void CharacterManager::NewDefender() {
  std::vector<StickmanDefender*> templates;
  for (auto& t : defenderPrefabs)
    if (t) templates.push_back(t.get());
  if (templates.empty()) return;
  // Relies on Range leaving out its upper bound: with 3 templates the index must be 0, 1 or 2.
  int index = engine::Random::Range(0, static_cast<int>(templates.size()));
  engine::GameObject* copy = engine::Instantiate(templates[static_cast<size_t>(index)]->gameObject(),
                                                 modelingZone ? modelingZone.get() : nullptr);
  if (!copy) return;
  copy->SetActive(true);
  currentDefender = copy->GetComponent<StickmanDefender>();
}

void CharacterManager::MoveDrawnParts(StickmanDefender* from, StickmanDefender* to) {
  if (!from || !to || from == to) return;
  // Points are paired by index, so with 4 on one fighter and 3 on the other only the first 3 pairs
  // are handled, and parts under the fourth stay where they are.
  const size_t n = std::min(from->attachPoints.size(), to->attachPoints.size());
  for (size_t i = 0; i < n; ++i) {
    if (!from->attachPoints[i] || !to->attachPoints[i]) continue;
    // Children are taken from the last down until none is left, because each SetParent shortens
    // the source's list. Passing false keeps a part's local pose, so it sits on the new point as
    // it sat on the old one.
    engine::Transform* src = from->attachPoints[i]->transform();
    engine::Transform* dst = to->attachPoints[i]->transform();
    while (src->childCount() > 0) src->GetChild(src->childCount() - 1)->SetParent(dst, false);
  }
  // The flag is only ever raised here: a target that was already rigged stays so even when the
  // source was not.
  to->alreadyRigged = to->alreadyRigged || from->alreadyRigged;
}

void CharacterManager::SendCharacter(bool reusePrevious) {
  // One send per manager: the flag is never cleared, so later calls end here before touching any
  // fighter.
  if (state_.sent) {
    engine::Debug::Log("Player already sent");
    return;
  }
  engine::Debug::Log("Sending Player");
  GameManager* gm = GameManager::get();
  if (gm) {
    gm->currentState = GameState::Playing;
    if (LevelView* level = gm->currentLevel()) level->OnCharacterSend();
  }

  StickmanDefender* kept = previousDefender();
  if (reusePrevious && kept) {
    // The kept monster plays this level; the scene's own ground fighter stands down.
    if (currentGroundDefender && currentGroundDefender.get() != kept) engine::Destroy(currentGroundDefender->gameObject());
    currentGroundDefender = kept;
  }
  // Here the modelling fighter itself becomes the ground fighter; MoveDrawnParts then sees the
  // same object twice and returns at once.
  if (!currentGroundDefender) currentGroundDefender = currentDefender;  // scenes without a separate ground fighter
  StickmanDefender* ground = currentGroundDefender.get();
  if (!ground) {
    engine::Debug::LogWarning("Sending Player: no fighter to send");
    return;
  }
  // Set only once a fighter is certain, so a call that found none does not block a later one.
  state_.sent = true;

  // The kept monster plays instead, so the modelling fighter is dropped; NewDefender below puts a
  // fresh one in its place.
  if (reusePrevious && currentDefender && currentDefender.get() != ground) engine::Destroy(currentDefender->gameObject());
  if (reusePrevious) {
    if (ground->healthBarController) {
      ground->healthBarController->ResetHealth();
      ground->healthBarController->gameObject()->SetActive(true);
    }
  } else {
    // A new fighter goes in, so the old kept one is destroyed and the runtime's reference cleared
    // with it.
    if (kept && kept != ground) {
      engine::Destroy(kept->gameObject());
      setPreviousDefender(nullptr);
    }
    StickmanDefender* modelled = currentDefender.get();
    MoveDrawnParts(modelled, ground);
    // A kept monster taken over for a new weapon is a live body that survives reloads: once its parts ride on
    // the ground fighter it must go, or it stays in play beside the one sent.
    if (modelled && modelled != ground && modelled == state_.takenOver.get()) engine::Destroy(modelled->gameObject());
    state_.takenOver = nullptr;
  }

  ground->transform()->SetParent(nullptr, true);
  // A reused monster comes from its parking place and needs the spawn point and a zero rotation. A
  // new ground fighter keeps its position in the scene and is only turned by 180 degrees.
  if (reusePrevious) {
    ground->transform()->setEulerAngles(Vector3::zero());
    if (spawnZone) ground->transform()->setPosition(spawnZone->position());
  } else {
    ground->transform()->setEulerAngles(Vector3(0.f, 180.f, 0.f));
    if (ground->healthBarController) ground->healthBarController->gameObject()->SetActive(true);
    engine::Haptics::Play(engine::HapticKind::Heavy);
  }
  ground->SendToPlayground();
  // The animator stays off for the rest of this frame; the routine below switches it on again in
  // the next one.
  if (auto* a = ground->animator()) a->setEnabled(false);
  if (ground->movementCollider) ground->movementCollider->setEnabled(true);
  StartRoutine(ActivateAnimatorNextFrame(ground));

  // When the modelling fighter itself was sent, its slot must be emptied. If NewDefender then
  // finds no template, the slot stays null and the last line of this method does not deactivate
  // the fighter just sent.
  if (currentDefender.get() == ground) currentDefender = nullptr;
  NewDefender();
  // Reads currentGroundDefender for its target, so it has to come after the ground fighter is
  // settled.
  if (CameraController* cc = CameraController::get()) cc->SwapToPlaygroundCamera();
  CombatLinks::get().onSendCharacter.Invoke();

  ground->gameObject()->SetActive(true);
  if (currentDefender) currentDefender->gameObject()->SetActive(false);
}

// Runs on the manager, not on the fighter. The fighter is held as a Ref and tested again after the
// wait, since it may be gone by then.
engine::Routine CharacterManager::ActivateAnimatorNextFrame(Ref<StickmanDefender> defender) {
  co_await engine::Wait::NextFrame();
  if (defender)
    if (auto* a = defender->animator()) a->setEnabled(true);
  // A monster kept after a win still has IsVictory set by Celebrate; this clears it for the new
  // level.
  if (StickmanDefender* kept = previousDefender()) kept->SetAnimatorBool("IsVictory", false);
}

// While movement is disabled the input is dropped and the stored value stays. ShowCelebration
// depends on this: the joystick cannot overwrite the forward value it writes itself.
void CharacterManager::Move(engine::Vector2 newMovement) {
  if (characterMovementDisable) return;
  if (invertControls) newMovement = newMovement * -1.f;
  state_._horizontalMovement = newMovement.x;
  state_._verticalMovement = newMovement.y;
}

void CharacterManager::FixedUpdate() {
  StickmanDefender* fighter = currentGroundDefender.get();
  if (!fighter) return;
  engine::Transform* t = fighter->transform();
  // Joystick x becomes world x and joystick y becomes world z, so the fighter stays at its height.
  const Vector3 m(state_._horizontalMovement, 0.f, state_._verticalMovement);
  const bool moving = m.magnitude() > 0.f;
  state_.fixedLookPoint = t->position() + m;
  fighter->SetAnimatorBool("IsWalking", moving);
  fighter->ShakeIfGiant(moving);
  fighter->LookAtPosition(state_.fixedLookPoint);
  // With speed 5, multiplier 1, a full stick of length 1 and a 0.02 s step, the fighter moves 0.1
  // units per step.
  const Vector3 target = t->position() + m * (speed * speedMultiplier * engine::Time::fixedDeltaTime());
  // Both switches must allow movement. They stop only the change of position: walking animation
  // and facing above still follow the stored value.
  if (characterCanMove && !characterMovementDisable) {
    if (moveByTransform || !fighter->rb) t->setPosition(target);
    else fighter->rb->MovePosition(target);
  }
  if (state_._horizontalMovement != 0.f || state_._verticalMovement != 0.f) {
    // Attack is cancelled once, on the first moving step, not on every step of the walk.
    if (!state_.startedMoving) {
      state_.startedMoving = true;
      fighter->state.ableToAttack = false;
      fighter->SetAnimatorBool("IsShooting", false);
    }
    // A fighter that cannot shoot while moving leaves here and reaches AttackBehaviour only when
    // the joystick value is back at zero; the others attack on the move.
    if (!fighter->canMoveAndShoot) return;
  } else {
    state_.startedMoving = false;
  }
  AttackBehaviour();
}

void CharacterManager::AttackBehaviour() {
  StickmanDefender* fighter = currentGroundDefender.get();
  if (!fighter) return;
  // Tests whether the hook is filled, not whether enemies are left: an empty list still counts,
  // and FindObjectivesToAttack is called all the same.
  const bool hasEnemyList = static_cast<bool>(CombatLinks::get().liveEnemies);
  const bool hasTargets = GameManager::Level() != nullptr;
  if (hasEnemyList || hasTargets) {
    fighter->state.ableToAttack = true;
    fighter->FindObjectivesToAttack();
  } else {
    fighter->state.ableToAttack = false;
    fighter->SetAnimatorBool("IsShooting", false);
  }
}

void CharacterManager::OnDefenderDie(Stickman*) {
  // A level that offers a revival (the save-me popup) decides itself when the level is lost.
  if (LevelView* level = GameManager::Level(); level && level->OnMonsterDeath.listenerCount() > 0) {
    // With a listener the game is not ended here; without one, or without a level, the death is a
    // loss at once.
    level->OnMonsterDeath.Invoke();
    return;
  }
  if (GameManager* gm = GameManager::get()) gm->EndGame(false);
}

// Movement is allowed again even when there is no ground fighter to revive.
void CharacterManager::OnRewardSeen() {
  characterCanMove = true;
  StickmanDefender* fighter = currentGroundDefender.get();
  if (!fighter) return;
  fighter->Revive();
  CombatLinks::get().makeReviveBeam.Invoke(fighter->transform()->position());
}

// Hands the fighter from the scene to the runtime. Clearing currentGroundDefender stops
// FixedUpdate from driving it at its parking place, and unparenting keeps it from going down with
// a parent when the scene is unloaded.
void CharacterManager::SaveCurrentDefender() {
  StickmanDefender* fighter = currentGroundDefender.get();
  if (!fighter) return;
  setPreviousDefender(fighter);
  currentGroundDefender = nullptr;
  fighter->transform()->SetParent(nullptr, true);
  fighter->transform()->setPosition(kParkingPlace);
  fighter->ResetHealth();
  engine::DontDestroyOnLoad(fighter->gameObject());
}

void CharacterManager::DestroyPreviousCharacter() {
  if (StickmanDefender* kept = previousDefender()) {
    engine::Destroy(kept->gameObject());
    setPreviousDefender(nullptr);
  }
}

// A loss changes nothing here. On a win the joystick is zeroed and movement disabled before the
// forward value is written, so the fighter turns on the spot until Celebrate ends the pose after
// 0.1 s on a boss level or 0.3 s otherwise.
void CharacterManager::ShowCelebration(bool win) {
  StickmanDefender* fighter = currentGroundDefender.get();
  if (!win || !fighter) return;
  if (fighter->healthBarController) fighter->healthBarController->Hide();
  state_._horizontalMovement = 0.f;
  state_._verticalMovement = 0.f;
  characterMovementDisable = true;
  const bool boss = GameManager::IsBossLevel();
  float delay = kBossCelebrationDelay;
  if (!boss) {
    fighter->SetAnimatorBool("IsWalking", true);
    delay = kCelebrationDelay;
  }
  if (CameraController* cc = CameraController::get()) cc->DisableTargetFollow();
  state_._verticalMovement = 1.f;  // not moved (movement is off), but each step turns it to world forward
  StartRoutine(Celebrate(delay));
}

engine::Routine CharacterManager::Celebrate(float delay) {
  co_await engine::Wait::Seconds(delay);
  state_._verticalMovement = 0.f;
  // Fetched again after the wait, because SaveCurrentDefender may have cleared it meanwhile.
  StickmanDefender* fighter = currentGroundDefender.get();
  if (!fighter) co_return;
  if (auto* a = fighter->animator()) a->SetTrigger("Victory");
  fighter->SetAnimatorBool("IsVictory", true);
  fighter->SetAnimatorBool("IsWalking", false);
  fighter->SetAnimatorBool("IsShooting", false);
}

engine::GameObject* CharacterManager::CurrentDefender() const {
  return currentDefender ? currentDefender->gameObject() : nullptr;
}

engine::GameObject* CharacterManager::CurrentGroundDefender() const {
  return currentGroundDefender ? currentGroundDefender->gameObject() : nullptr;
}

engine::GameObject* CharacterManager::PreviousDefender() const {
  StickmanDefender* kept = previousDefender();
  return kept ? kept->gameObject() : nullptr;
}

void CharacterManager::SetCurrentDefender(engine::GameObject* fighter) {
  currentDefender = fighter ? fighter->GetComponent<StickmanDefender>() : nullptr;
  // Remembers only that the kept monster itself is now the drawing fighter, so that SendCharacter
  // can destroy it after its parts have moved. Any other fighter, or null, clears the mark.
  state_.takenOver = currentDefender && currentDefender.get() == previousDefender() ? currentDefender : nullptr;
}

void CharacterManager::ToggleAttachPoints() {
  if (currentDefender) currentDefender->ToggleAttachPoints();
}
