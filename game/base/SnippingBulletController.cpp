/*
 * Waits out the timer, shrinks the bullet to nothing and then destroys it; with the defaults that
 * is 4 + 0.3 = 4.3 seconds after Start.
 */
#include "game/base/SnippingBulletController.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

ENGINE_DEFINE_COMPONENT(SnippingBulletController) {
  f.Field("autodestructionTimer", &SnippingBulletController::autodestructionTimer);
}

void SnippingBulletController::Start() { StartRoutine(SelfDestruct()); }

engine::Routine SnippingBulletController::SelfDestruct() {
  co_await engine::Wait::Seconds(autodestructionTimer);
  // The callback holds a Ref rather than a plain pointer, so it can tell if the object has already
  // gone.
  engine::Ref<engine::GameObject> go(gameObject());
  engine::Tweens::Scale(transform(), engine::Vector3::zero(), kShrinkSeconds).OnComplete([go] {
    if (go) engine::Destroy(go.get());
  });
}
