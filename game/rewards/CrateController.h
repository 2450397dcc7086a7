// A crate in a level: a player target the monster breaks by throwing at it (or by walking into it as a
// giant). Each counted hit blinks it; the last one bursts it into a fan of coins behind it (or drops its one
// special reward), after which it leaves the level's targets and is destroyed.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "game/common/PlayerTarget.h"

// API
//   OnContact(collider)        a touch: the giant monster bursts it; a thrown projectile counts one hit
//   EndSequence(delay)         the burst after `delay` (a random box drops one of its contents instead)
//   HittableCooldown()         no hit counts for 0.1 s
//   MakeBlinkEffects()         "_Color" / "_MainColor" to targetColor and back over 2 x blinkTime
//   static FanPoints / ScatterPoints    where the coins land
class CrateController : public PlayerTarget {
  ENGINE_COMPONENT(CrateController, PlayerTarget)
 public:
  static constexpr float kCooldownSeconds = 0.1f;
  static constexpr const char* kLayer = "Destroyable";
  static constexpr const char* kProjectileLayer = "Projectile";

  engine::Ref<engine::GameObject> specialReward;
  bool specialRewardIsCoin = true;
  bool isArcDistribution = true;
  float arcAngle = 30.f;
  int minRandomCoins = 3, maxRandomCoins = 5;  // drawn from min up to but excluding max
  float maxArcSpawningRadius = 1.f;
  float minSpawningRadius = 0.5f, maxSpawningRadius = 1.f;
  float jumpPower = 0.7f;
  float jumpDuration = 0.4f;
  engine::Ease easeFunction = engine::Ease::Linear;
  bool hittable = true;
  engine::Color targetColor = engine::Color(1.f, 1.f, 1.f, 1.f);
  bool blockedBlinking = false;
  float blinkTime = 0.05f;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnContact(engine::Collider* other) override;
  virtual void EndSequence(float delay);
  void HittableCooldown();
  void MakeBlinkEffects();
  bool bursting() const { return bursting_; }

  // Fan: odd counts straight behind first, then pairs at -/+ arcAngle * k; even counts pairs at
  // -/+ (arcAngle / 2 + arcAngle * k). Behind is -z, at `radius` from `at`.
  static std::vector<engine::Vector3> FanPoints(const engine::Vector3& at, int count, float arcAngle, float radius);
  // Scatter: `at` first, then lateral offsets towards the centre line and depth offsets either way.
  static std::vector<engine::Vector3> ScatterPoints(const engine::Vector3& at, int count, float minRadius,
                                                    float maxRadius);

 protected:
  bool bursting_ = false;
  // Coins thrown to their points (lateral coordinate within the play area), or the one special reward.
  void Burst();
  // Leaves the targets and goes.
  void Finish();

 private:
  engine::Routine Cooldown();
  engine::Routine BurstAfter(float delay);
};
