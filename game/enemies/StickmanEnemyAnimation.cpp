/*
 * Animates the enemy's figure: it pops up from nothing to its authored size, then breathes without
 * end, while the walking flag follows the enemy's movement and idle events.
 */
#include "game/enemies/StickmanEnemyAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/StickmanEnemy.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(StickmanEnemyAnimation) {}

void StickmanEnemyAnimation::Start() {
  engine::Transform* t = transform();
  // Must be read before the scale is zeroed, as it is the size the pop grows to.
  const Vector3 size = t->localScale();
  t->setLocalScale(Vector3::zero());
  engine::Ref<engine::Transform> self(t);
  // Breathing is relative to the current scale, so it starts only when the pop is complete;
  // earlier it would build on a half-grown figure.
  engine::Tweens::Scale(t, size, kPopSeconds).OnComplete([self] {
    if (auto* s = self.get())
      engine::Tweens::Scale(s, Vector3(0.f, kBreathHeight, 0.f), kBreathSeconds)
          .SetRelative()
          .SetLoops(-1, engine::LoopType::Yoyo);
  });

  // The shared stick-figure animator walks on a bool that content bindings cannot set: follow the enemy.
  if (auto* enemy = GetComponentInParent<StickmanEnemy>()) {
    onMove_ = enemy->OnStartMovement.Subscribe([this] { SetWalking(true); });
    onIdle_ = enemy->OnEnemyIdle.Subscribe([this] { SetWalking(false); });
    // The enemy announces its first movement only once; if that came before this subscription, the
    // flag makes up for it.
    if (enemy->startMovementCalled) SetWalking(true);
  }
}

void StickmanEnemyAnimation::SetWalking(bool walking) {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) animator = GetComponentInChildren<engine::Animator>();
  // An animator without this parameter is left alone.
  if (animator && animator->HasParameter(kWalkingParameter)) animator->SetBool(kWalkingParameter, walking);
}
