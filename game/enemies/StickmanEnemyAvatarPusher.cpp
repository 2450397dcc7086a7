/*
 * Adds four subscriptions to the base avatar's wiring, taken from the pusher's own events and kept
 * in the same list as the base ones.
 */
#include "game/enemies/StickmanEnemyAvatarPusher.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "game/enemies/StickmanEnemyPusher.h"

ENGINE_DEFINE_COMPONENT(StickmanEnemyAvatarPusher) {
  f.Field("stunnedTrigger", &StickmanEnemyAvatarPusher::stunnedTrigger)
      .Field("walkAttackTrigger", &StickmanEnemyAvatarPusher::walkAttackTrigger)
      .Field("loadingAttackTrigger", &StickmanEnemyAvatarPusher::loadingAttackTrigger);
}

void StickmanEnemyAvatarPusher::Start() {
  // Must come first: it fills stickmanEnemy, which the cast below reads.
  StickmanEnemyAvatar::Start();
  // An enemy of another kind fails the cast; the walk and idle triggers subscribed by the base
  // still work then.
  auto* pusher = dynamic_cast<StickmanEnemyPusher*>(stickmanEnemy.get());
  if (!pusher) {
    engine::Debug::LogWarning("StickmanEnemyAvatarPusher on " + gameObject()->name() + " has no pusher");
    return;
  }
  subscriptions_.push_back(pusher->OnEnemyPushing.Subscribe([this] { Fire(walkAttackTrigger); }));
  subscriptions_.push_back(pusher->OnEnemyStunned.Subscribe([this] { Fire(stunnedTrigger); }));
  subscriptions_.push_back(pusher->OnEnemyLoading.Subscribe([this] { Fire(loadingAttackTrigger); }));
  subscriptions_.push_back(pusher->OnStickmanAttack.Subscribe([this] { Fire(attackTrigger); }));
}
