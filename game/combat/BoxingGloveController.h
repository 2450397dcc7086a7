// A boxer enemy's glove: a punch on the monster shoves it away horizontally and stuns its steering for 1 s.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Stickman;
class StickmanDefender;

class BoxingGloveController : public engine::Behaviour {
  ENGINE_COMPONENT(BoxingGloveController, engine::Behaviour)
 public:
  static constexpr float kStunSeconds = 1.f;

  float repelingForce = 3.f;
  engine::Ref<Stickman> parentEnemy;
  engine::Ref<engine::GameObject> collisionParticles;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // How far a shove of `wanted` along the horizontal `direction` carries the monster: all of it, or up to the
  // first wall or other solid in the way.
  static float ShoveDistance(const StickmanDefender& monster, const engine::Vector3& direction, float wanted);
};
