// The health model every fighter shares (the player's monster and every enemy): health and its maximum,
// damage with a blink, regeneration after a quiet spell, and death with particles, an optional score pop-up
// and a death notification.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class HealthBarController;
class HealthBarControllerUI;

// API
//   ResetHealth()                       health back to the maximum, world bar full, regeneration idle
//   DecreaseHealth(d)                   blink, bars down, die at <= 0; pauses regeneration (nothing once dead)
//   IncreaseHealth(i)                   health up (not clamped), bars up (clamped by the bars)
//   GetDamage(d, attacker)              DisplayDamageEffects then DecreaseHealth, unless invincible or shielded
//   Die()                               OnStickmanDeath, NotifyDeath, particles, score pop-up, DisposeAfterDeath
//   MakeBlinkEffects([color, seconds, times, override])   yoyo tween of "_Color" / "_MainColor" below it
//   StopBlinking()                      completes the blink tweens (colours back to where they started)
//
// Hooks for the fighter kinds (StickmanDefender, StickmanEnemy):
//   DisplayDamageEffects(attacker)      base: nothing (the monster is knocked back)
//   GetProjectileHit(attacker)          base: DecreaseHealth(1) (enemies scale it by the level)
//   TargetExtraRadius()                 added to a searcher's attack range (an enemy's extraRadius); base 0
//   IsDamageShielded()                  GetDamage is ignored while true (the monster's shield); base false
//   NotifyDeath()                       tells the owner's manager (enemy controller / player control)
//   DisposeAfterDeath()                 base: destroys the object; the monster is only deactivated
class Stickman : public engine::Behaviour {
  ENGINE_COMPONENT(Stickman, engine::Behaviour)
 public:
  static constexpr float kBlinkSeconds = 0.34f;
  // Materials whose colour is this transparent or more are not blinked (fades, hidden parts).
  static constexpr float kMinBlinkAlpha = 0.1f;

  float health = 10.f;
  engine::Ref<HealthBarController> healthBarController;
  bool usesUIHealthBar = false;
  bool regeneratesHealth = false;
  float maxHealth = 0.f;
  float healthRegenerationCounter = 0.f;
  float regainHealthPeriod = 0.f;
  float regainHealthUnitDelay = 0.3f;
  bool regainHealthAvaliable = false;
  float attack = 1.f;
  float attackCooldown = 0.f;
  engine::Ref<engine::GameObject> deathParticles;
  engine::Ref<engine::GameObject> deathScore;
  // Which variant of the hit and death sounds it makes ("Giant"); empty: its component type's name.
  std::string soundKind;
  bool isDead = false;
  bool invincible = false;
  engine::Event<Stickman*> onStickmanHurt;  // declared for listeners; nothing raises it
  engine::SceneEvent<> OnStickmanDeath;
  bool regainHealthSequenceActive = false;
  engine::Color targetColor = engine::Color(1.f, 0.f, 0.f, 1.f);
  bool blockedBlinking = false;

  const std::string& SoundKind() const;
  void ResetHealth();
  void DecreaseHealth(float decrease);
  void IncreaseHealth(float increment);
  void Die();
  void GetDamage(float decrease, engine::Transform* attackerTransform);
  virtual void DisplayDamageEffects(engine::Transform* attacker);
  virtual void GetProjectileHit(engine::Transform* attacker);
  void MakeBlinkEffects();
  void MakeBlinkEffects(engine::Color blinkingColor, float timeToBlink, int blinkTimes, bool overrideCurrentBlinking);
  void StopBlinking();

  virtual float TargetExtraRadius() const { return 0.f; }
  virtual bool IsDamageShielded() const { return false; }

 protected:
  // Subclasses that override these call the base first.
  void Awake() override;
  void Start() override;
  void Update() override;
  virtual void NotifyDeath() {}
  virtual void DisposeAfterDeath();
  // The HUD bar when usesUIHealthBar (null when the HUD has none).
  HealthBarControllerUI* UIHealthBar() const;

 private:
  engine::RoutineHandle regeneration_;
  engine::Routine RegainHealth();
  void KillBlinkTweens(bool complete);
};
