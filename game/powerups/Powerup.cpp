/*
 * Carries a pick-up from touch to end. PickPowerup claims it for one monster and, if it is timed,
 * asks the manager for a place; ApplyEffects starts the effect, at once or later for a queued one;
 * Update then counts the time, and StopEffects ends it through BaseStop. The fields character,
 * isInQueue, alreadyActivated and stopped_ record how far it has come, and the kinds build their
 * own effects around these steps.
 */
#include "game/powerups/Powerup.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/PowerUpBarController.h"
#include "game/combat/StickmanDefender.h"
#include "game/powerups/PowerupsManager.h"
#include "game/fx/SoundCues.h"

ENGINE_ENUM_NAMES(PowerupType, {"VELOCITY", 0}, {"FORCE", 1}, {"TRIPLE_SHOT", 2}, {"PIERCING_PROJECTILE", 3},
                  {"SHIELD", 4}, {"FIREBALLS", 5}, {"BOUNCING_PROJECTILE", 6}, {"SIZE", 7}, {"INVISIBILITY", 8},
                  {"MAGNET", 9}, {"HEALTH", 10}, {"MOVE_AND_SHOOT", 11})

ENGINE_DEFINE_COMPONENT(Powerup) {
  f.Field("powerType", &Powerup::powerType)
      .Field("duration", &Powerup::duration)
      .Field("pickObject", &Powerup::pickObject)
      .Field("currentTime", &Powerup::currentTime)
      .Field("onPickUpParticles", &Powerup::onPickUpParticles)
      .Field("powerParticles", &Powerup::powerParticles)
      .Field("powerbarColor", &Powerup::powerbarColor);
}

namespace {
void PlayAll(engine::GameObject* go) {
  go->SetActive(true);
  for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
}
}  // namespace

void Powerup::OnTriggerEnter(engine::Collider* other) {
  // A set character means the pick-up is already taken, so a second collider of the same monster
  // changes nothing.
  if (!other || character) return;
  if (auto* fighter = other->gameObject()->GetComponentInParent<StickmanDefender>(true)) PickPowerup(fighter);
}

void Powerup::PickPowerup(StickmanDefender* fighter) {
  if (!fighter || character) return;
  PowerupsManager* manager = PowerupsManager::get();
  // The level is over: the pick-up stays where it is rather than start an effect nobody will stop.
  if (manager && manager->isEndGame) return;
  character = fighter;
  if (pickObject) pickObject->SetActive(false);
  engine::Debug::Log("Applying powerup Effects nd notifying manager");
  // The manager's answer decides whether ApplyEffects runs now, so it is asked first. An instant
  // pick-up, or a timed one without a manager, leaves isInQueue false and applies at once.
  if (timed() && manager) isInQueue = manager->AddPowerup(this);
  engine::Haptics::Play(engine::HapticKind::Medium);
  SoundCues::Fire("PowerUp");
  SpawnPickEffects();
  if (!isInQueue) ApplyEffects();
  for (auto* c : GetComponents<engine::Collider>()) c->setEnabled(false);
}

void Powerup::SpawnPickEffects() {
  if (!onPickUpParticles) return;
  engine::Vector3 at = pickObject ? pickObject->transform()->position() : transform()->position();
  if (engine::GameObject* fx = engine::Instantiate(onPickUpParticles.get(), at, onPickUpParticles->transform()->rotation()))
    PlayAll(fx);
}

void Powerup::ApplyEffects() {
  InstantiateWearParticles();
  alreadyActivated = true;
  applied_ = true;
}

void Powerup::InstantiateWearParticles() {
  // The check for an existing copy keeps a repeated call from stacking a second set of particles
  // on the monster.
  if (!powerParticles || !character || instatiatedParticles) return;
  engine::Vector3 at = character->transform()->position();
  if (auto* box = character->selfCollider.get()) at = character->transform()->TransformPoint(box->center);
  instatiatedParticles = engine::Instantiate(powerParticles.get(), at, powerParticles->transform()->rotation(),
                                             character->transform());
  if (instatiatedParticles) PlayAll(instatiatedParticles.get());
}

void Powerup::Update() {
  if (!character || !timed() || stopped_) return;
  // A queued power-up spends none of its time until ApplyEffects has set alreadyActivated.
  if (isInQueue && !alreadyActivated) return;
  TimeControl();
}

void Powerup::TimeControl() {
  currentTime += engine::Time::deltaTime();
  if (assignedPowerBar) assignedPowerBar->SetBarValueNormalized(currentTime, duration);
  // The test is strict: a duration of 5 still holds at exactly 5 and ends on the first frame past
  // it. The call is virtual, so each kind can undo its own effect.
  if (currentTime > duration) StopEffects();
}

void Powerup::StopEffects() { BaseStop(); }

// Setting stopped_ first makes this run once, even if the removal leads back here. It clears
// applied_, so a kind that needs applied() must read it before calling this.
void Powerup::BaseStop() {
  if (stopped_) return;
  stopped_ = true;
  isInQueue = false;
  if (PowerupsManager* manager = PowerupsManager::get()) manager->RemoveActivePowerup(this);
  if (instatiatedParticles) engine::Destroy(instatiatedParticles.get());
  instatiatedParticles = nullptr;
  applied_ = false;
  Deactivate();
}

void Powerup::Deactivate() { gameObject()->SetActive(false); }

void Powerup::ApplyPowerbarColor() {
  if (!assignedPowerBar) return;
  const engine::Color c = powerbarColor;
  if (c.r == 0.f && c.g == 0.f && c.b == 0.f && c.a == 0.f) return;
  assignedPowerBar->SetColor(c);
}

void Powerup::OnDestroy() {
  // The worn particles hang under the monster, not under this object, so they would outlive it if
  // they were not destroyed here.
  if (instatiatedParticles) engine::Destroy(instatiatedParticles.get());
}
