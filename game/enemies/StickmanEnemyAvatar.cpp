/*
 * Ties an enemy's start-of-movement and idle events to animator triggers, and registers the walk,
 * idle and attack calls by name as well.
 */
#include "game/enemies/StickmanEnemyAvatar.h"

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "game/enemies/StickmanEnemy.h"

ENGINE_DEFINE_COMPONENT(StickmanEnemyAvatar) {
  f.Field("currentAnimator", &StickmanEnemyAvatar::currentAnimator)
      .Field("stickmanEnemy", &StickmanEnemyAvatar::stickmanEnemy)
      .Field("walkTrigger", &StickmanEnemyAvatar::walkTrigger)
      .Field("idleTrigger", &StickmanEnemyAvatar::idleTrigger)
      .Field("attackTrigger", &StickmanEnemyAvatar::attackTrigger)
      .Method("SetCharacterWalking", &StickmanEnemyAvatar::SetCharacterWalking)
      .Method("SetCharacterIdle", &StickmanEnemyAvatar::SetCharacterIdle)
      .Method("SetCharacterAttacking", &StickmanEnemyAvatar::SetCharacterAttacking);
}

void StickmanEnemyAvatar::Start() {
  // Looked up only when the field is unset, and stored back in it, because
  // StickmanEnemyAvatarPusher::Start reads the field after this method has run.
  if (!stickmanEnemy) stickmanEnemy = GetComponentInParent<StickmanEnemy>();
  StickmanEnemy* enemy = stickmanEnemy.get();
  if (!enemy) return;
  subscriptions_.push_back(enemy->OnStartMovement.Subscribe([this] { SetCharacterWalking(); }));
  subscriptions_.push_back(enemy->OnEnemyIdle.Subscribe([this] { SetCharacterIdle(); }));
}

void StickmanEnemyAvatar::Fire(const std::string& trigger) {
  // The animator is resolved at each call, so one that is absent costs the trigger and nothing
  // else.
  if (auto* animator = currentAnimator.get()) animator->SetTrigger(trigger);
}
