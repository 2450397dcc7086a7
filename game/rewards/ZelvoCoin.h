// A coin lying in a level. It drops to the ground when it appears; the player's monster picks it up by
// touching it, and it then flies to the top-right corner of the screen and adds one coin when it gets there.
// Its ground shadow follows it like a FalseShadow.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// API
//   MakeBiggerCollider(size)   box collider size (size, size * 3.25, size)
//   GoToUI()                   the flight to the corner (started by the pick-up)
//   alreadyPicked              set on pick-up; the magnet stops pulling it then
class ZelvoCoin : public engine::Behaviour {
  ENGINE_COMPONENT(ZelvoCoin, engine::Behaviour)
 public:
  static constexpr float kDropSeconds = 0.3f;
  static constexpr float kTargetDepth = 8.f;
  static constexpr float kArriveDistance = 0.5f;
  static constexpr float kFlightSpeed = 6.f;
  static constexpr float kShrinkBy = -0.19f;
  static constexpr float kShrinkSeconds = 0.7f;
  static constexpr float kShrinkDelay = 0.4f;
  static constexpr float kColliderHeightFactor = 3.25f;

  bool alreadyPicked = false;
  engine::Ref<engine::GameObject> shadow;
  engine::Vector3 lastPosition;
  engine::Vector3 up = engine::Vector3::up();

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void MakeBiggerCollider(float size);
  engine::Routine GoToUI();

 private:
  bool arrived_ = false;
};
