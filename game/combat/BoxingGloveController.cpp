#include "game/combat/BoxingGloveController.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(BoxingGloveController) {
  f.Field("repelingForce", &BoxingGloveController::repelingForce)
      .Field("parentEnemy", &BoxingGloveController::parentEnemy)
      .Field("collisionParticles", &BoxingGloveController::collisionParticles);
}

namespace {
// Runs on the player control, so that the stun ends even when the boxer dies within the second.
engine::Routine EndStun(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  if (CharacterManager* cm = CharacterManager::get()) cm->characterCanMove = true;
}

constexpr float kSkin = 0.05f;  // kept between the shoved monster and what stopped it

// What a shove stops at: every solid layer the monster meets, but the fighters themselves and the floor.
engine::LayerMask ShoveBlockers(int monsterLayer) {
  int mask = 0;
  const engine::LayerMask passThrough = engine::LayerMask::GetMask({"Enemy", "MainCharacter", "Ground", "Projectile"});
  for (int layer = 0; layer < 32; ++layer)
    if (!passThrough.Contains(layer) && !engine::Physics::GetIgnoreLayerCollision(monsterLayer, layer))
      mask |= 1 << layer;
  return engine::LayerMask(mask);
}
}  // namespace

float BoxingGloveController::ShoveDistance(const StickmanDefender& monster, const Vector3& direction, float wanted) {
  if (wanted <= 0.f) return 0.f;
  // The monster's footprint: its movement collider's half width, else a small default; the casts go at the
  // height of its feet. The monster's origin stands a metre above them: from there the casts passed over a
  // 1.2 m river block, and a punch put the monster inside it, from where it climbed on top, out of every
  // walker's reach.
  float radius = 0.3f;
  Vector3 feetAt = monster.transform()->position();
  if (const engine::BoxCollider* feet = monster.movementCollider.get()) {
    const Vector3 size = Vector3::Scale(feet->size, feet->transform()->lossyScale());
    radius = std::max(0.05f, 0.5f * std::min(std::fabs(size.x), std::fabs(size.z)));
    feetAt.y = feet->bounds().min().y;
  }
  const Vector3 from = feetAt + Vector3::up() * (radius + 0.1f);
  const engine::LayerMask mask = ShoveBlockers(monster.gameObject()->layer());
  const auto ignore = engine::QueryTriggerInteraction::Ignore;
  float free = wanted;
  engine::RaycastHit hit;
  // A slimmer sphere, so that a wall the monster already leans on is not taken as overlapping from the start
  // (the cast would not report it); the ray from its centre catches that wall all the same.
  if (engine::Physics::SphereCast(from, 0.8f * radius, direction, &hit, wanted + radius, mask, ignore))
    free = std::min(free, hit.distance - 0.2f * radius - kSkin);
  if (engine::Physics::Raycast(from, direction, &hit, wanted + radius, mask, ignore))
    free = std::min(free, hit.distance - radius - kSkin);
  return std::clamp(free, 0.f, wanted);
}

void BoxingGloveController::Start() { parentEnemy = GetComponentInParent<Stickman>(); }

void BoxingGloveController::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  auto* monster = other ? other->GetComponentInParent<StickmanDefender>() : nullptr;
  if (!monster) return;
  if (collisionParticles) {
    engine::GameObject* fx = engine::Instantiate(collisionParticles.get(), transform()->position(), engine::Quaternion::identity());
    if (fx) fx->SetActive(true);
  }
  Vector3 boxer = parentEnemy ? parentEnemy->transform()->position() : transform()->position();
  Vector3 direction = monster->transform()->position() - boxer;
  direction.y = 0.f;
  direction = direction.normalized();
  auto* body = monster->rb ? monster->rb.get() : monster->GetComponent<engine::Rigidbody>();
  CharacterManager* cm = CharacterManager::get();
  if (cm) cm->characterCanMove = false;
  if (body) {
    body->isKinematic = false;
    // A move, not a teleport through what stands behind: a punch against a wall used to put the monster on the
    // far side of it, out of the arena, where it fell for ever and no enemy could reach it.
    body->MovePosition(monster->transform()->position() + direction * ShoveDistance(*monster, direction, repelingForce));
  }
  if (cm) cm->StartRoutine(EndStun(kStunSeconds));
}
