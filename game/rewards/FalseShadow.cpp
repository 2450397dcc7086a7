/*
 * Re-places the shadow with a downward ray only on frames where the object's position differs from
 * the stored one; the shared step takes all its state as arguments.
 */
#include "game/rewards/FalseShadow.h"

#include "engine/content/Fields.h"
#include "engine/physics/Physics.h"

ENGINE_DEFINE_COMPONENT(FalseShadow) {
  f.Field("shadow", &FalseShadow::shadow).Field("lastPosition", &FalseShadow::lastPosition).Field("up", &FalseShadow::up);
}

void FalseShadow::Update() { Follow(transform(), shadow.get(), up, lastPosition); }

void FalseShadow::Follow(const engine::Transform* self, engine::GameObject* shadow, const engine::Vector3& up,
                         engine::Vector3& lastPosition) {
  const engine::Vector3 at = self->position();
  if (shadow && at != lastPosition) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(at, engine::Vector3::down(), &hit, engine::Physics::kInfinity,
                                 engine::Physics::DefaultRaycastLayers(), engine::QueryTriggerInteraction::Ignore))
      shadow->transform()->setPosition(hit.point + up * kLift);
  }
  // Stored even when the ray hits nothing, so a miss is not retried until the object moves again.
  lastPosition = at;
}
