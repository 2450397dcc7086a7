/*
 * Damages a StickmanDefender on entering and while it stays, and destroys money blocks that enter.
 * Each contact starts an Attack routine, and the shared attackEnabled flag decides which one lands
 * a hit.
 */
#include "game/combat/KillerTrigger.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/StickmanDefender.h"
#include "game/common/IMoneyBlock.h"

ENGINE_DEFINE_COMPONENT(KillerTrigger) {
  f.Field("attack", &KillerTrigger::attack)
      .Field("cooldown", &KillerTrigger::cooldown)
      .Field("stickmanParent", &KillerTrigger::stickmanParent);
}

void KillerTrigger::Start() { attackEnabled = true; }

void KillerTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  // Only a collider on the monster's own object counts (not one on a child part).
  if (auto* defender = go->GetComponent<StickmanDefender>()) StartRoutine(Attack(defender));
  // A block that is also a Stickman is spared, unless it is a StickmanDefender.
  if (auto* block = go->GetComponent<IMoneyBlock>())
    if (!go->GetComponent<Stickman>() || go->GetComponent<StickmanDefender>()) block->DestroyWithoutSpawningMoney();
}

void KillerTrigger::OnTriggerStay(engine::Collider* other) {
  if (!other) return;
  if (auto* defender = other->gameObject()->GetComponent<StickmanDefender>()) StartRoutine(Attack(defender));
}

engine::Routine KillerTrigger::Attack(engine::Ref<StickmanDefender> defender) {
  // Contacts during the cooldown end up here and leave without damage, after one frame.
  if (!attackEnabled) {
    co_await engine::Wait::NextFrame();
    co_return;
  }
  // Closed before the hit and the wait, so that routines started meanwhile find it shut.
  attackEnabled = false;
  if (defender) defender->GetDamage(attack, stickmanParent ? stickmanParent->transform() : transform());
  co_await engine::Wait::Seconds(cooldown);
  attackEnabled = true;
}
