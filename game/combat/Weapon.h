// A weapon model the monster can hold: how it sits in play, and its grip. When thrown it is a Projectile.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/combat/Projectile.h"
#include "game/drawing/IReadyMadeWeapon.h"

namespace engine {
class Transform;
}

class Weapon : public Projectile, public IReadyMadeWeapon {
  ENGINE_COMPONENT(Weapon, Projectile)
 public:
  engine::Vector3 localRotationIngame;
  engine::Vector3 scaleIngame;  // zero keeps the model's own scale
  int impactDamage = 1;      // carried by the data; damage is the enemy's rule
  float attackSpeed = 1.f;   // carried by the data
  engine::Ref<engine::Transform> drawReferencePoint;
  engine::Ref<engine::Transform> handler;

  engine::Vector3 GetLocalRotationIngame() const override { return localRotationIngame; }
  engine::Vector3 GetScaleIngame() const override { return scaleIngame; }
  engine::Transform* GetHandler() const override { return handler.get(); }
};
