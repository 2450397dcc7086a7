/*
 * Damages a StickmanDefender on every stay callback and keeps one burning effect on it. Start
 * prepares the effect, OnTriggerStay records the victim, Update plays the effect at its position,
 * and OnTriggerExit ends it.
 */
#include "game/combat/LavaTrigger.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(LavaTrigger) {}

void LavaTrigger::Start() {
  auto& links = CombatLinks::get();
  engine::GameObject* burning = links.burningParticles ? links.burningParticles() : nullptr;
  if (!burning) return;
  engine::GameObject* copy = engine::Instantiate(burning, transform());
  if (!copy) return;
  copy->SetActive(true);
  burningParticles = copy->GetComponentInChildren<engine::ParticleSystem>(true);
  // Kept stopped until Update finds a victim to burn.
  if (burningParticles) burningParticles->Stop(true, true);
}

void LavaTrigger::OnTriggerStay(engine::Collider* other) {
  auto* monster = other ? other->GetComponentInParent<StickmanDefender>() : nullptr;
  if (!monster) return;
  currentDefender = monster;
  // At 0.04 a step, 25 steps deal 1 damage.
  monster->GetDamage(kDamagePerStep, transform());
  burningCharacter = true;
}

void LavaTrigger::OnTriggerExit(engine::Collider* other) {
  auto* monster = other ? other->GetComponentInParent<StickmanDefender>(true) : nullptr;
  if (!monster) return;
  // Cleared along with stopping the effect, since Update would otherwise start it again on the
  // next frame.
  currentDefender = nullptr;
  if (burningParticles) burningParticles->Stop();
}

void LavaTrigger::Update() {
  if (!burningCharacter || !currentDefender || !burningParticles) return;
  if (!burningParticles->isPlaying()) burningParticles->Play();
  burningParticles->transform()->setPosition(currentDefender->transform()->position());
}
