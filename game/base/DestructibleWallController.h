// A wall that enemies wear down: while any attacker stands in its zone, every destructionPeriod of attack
// sinks it by downLevel (a 0.3 s tween) and raises OnWallDestrution.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class IWallAttacker;

// API
//   DestroyWall()          one sinking step (next frame)
//   AreEnemiesOnRange()    an attacker is listed
//   ClearWallAttackers()   drops listed attackers that are gone or answer IsWallAttackerDeath
class DestructibleWallController : public engine::Behaviour {
  ENGINE_COMPONENT(DestructibleWallController, engine::Behaviour)
 public:
  static constexpr float kSinkSeconds = 0.3f;

  float downLevel = 0.1f;
  engine::SceneEvent<> OnWallDestrution;
  float destructionPeriod = 1.f;
  float destructionCounter = 0.f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void DestroyWall();
  bool AreEnemiesOnRange() const { return !wallAttackers_.empty(); }
  void ClearWallAttackers();
  int attackerCount() const { return static_cast<int>(wallAttackers_.size()); }

 private:
  struct Attacker {
    IWallAttacker* attacker;
    engine::Ref<engine::Component> alive;  // the attacker's component, to know when it is gone
  };
  std::vector<Attacker> wallAttackers_;
  engine::Routine Sink();
};
