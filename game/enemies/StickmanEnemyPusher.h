// The pusher: never walks; once the monster is near it charges on a fixed beat (squashed, tinted, particles),
// then hurls its body at the monster and lies stunned for a moment. It hurts through the plain contact hit.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "game/enemies/StickmanEnemy.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

// API
//   GoTargetColor(color, seconds, times, override)   tint every body material to `color` (the first tint
//                                                    remembers the colours before it; `times` is unused)
//   GoToPreviousColor()                              back to the remembered colours over 0.3 s
//   Events: OnEnemyLoading (charge), OnEnemyPushing (launch), OnEnemyStunned (after, with stunnedParticles)
class StickmanEnemyPusher : public StickmanEnemy {
  ENGINE_COMPONENT(StickmanEnemyPusher, StickmanEnemy)
 public:
  static constexpr float kReadySeconds = 1.f;
  static constexpr float kLaunchSeconds = 0.4f;
  static constexpr float kUnsquashSeconds = 0.3f;
  static constexpr float kBackToColorSeconds = 0.3f;

  engine::Color loadingColor = engine::Color(1.f, 0.55f, 0.f, 1.f);
  float pushingPeriod = 4.f;
  float pushingCounter = 0.f;
  bool pushingEnabled = false;
  float impulseForce = 60.f;
  float loadingTime = 1.f;
  float squashSize = 0.1f;
  std::vector<engine::Ref<engine::ParticleSystem>> loadingParticles;
  engine::Ref<engine::GameObject> explosionParticles;
  engine::Ref<engine::TrailRenderer> trailRenderer;
  engine::SceneEvent<> OnEnemyLoading;
  engine::SceneEvent<> OnEnemyPushing;
  engine::SceneEvent<> OnEnemyStunned;
  bool invincibleWhenLoading = false;
  engine::Ref<engine::ParticleSystem> stunnedParticles;
  std::vector<engine::Ref<engine::ParticleSystem>> fireParticles;
  float detectionRadius = 10000.f;
  bool enemyActivated = false;
  std::vector<engine::Color> previousColor;
  bool rememberColor = false;

  void GoTargetColor(engine::Color blinkingColor, float timeToBlink, int blinkTimes, bool overrideCurrentBlinking);
  void GoToPreviousColor();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool colorsCreated_ = false;
  engine::Routine EnablePushingLater();
  engine::Routine Push();
  void ShowTrail(bool on);
};
