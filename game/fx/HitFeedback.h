// Hits felt: every time a fighter loses health, a burst of sparks at the struck body and a damage number
// that pops above it, rises and fades. Both come from pools made when the scene starts (one world-space
// particle system per spark kind, a fixed set of HUD texts), so a crowded fight allocates nothing per hit.
// The blink and the knock-back are the fighters' own (Stickman, StickmanDefender, StickmanEnemy).
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine
class Stickman;

// API
//   static get()                    the scene's hit effects, found on first use
//   OnHurt(fighter, amount)         one hit's spark and number (CombatLinks' onHurt while it lives)
//   static DamageLabel(amount, buf) "-1", "-1.5": the number shown for an amount
//   activeNumbers()                 numbers on screen now
class HitFeedback : public engine::Behaviour {
  ENGINE_COMPONENT(HitFeedback, engine::Behaviour)
 public:
  // Sparks: a particle template (with particle children if wanted) copied once; each of its systems emits
  // its first burst's count at every hit, in world space.
  engine::Ref<engine::GameObject> sparkTemplate;
  float sparkTowardsCamera = 0.3f;  // of the body's depth: sparks sit on the side the player sees
  // Numbers: an inactive HUD text copied numberPoolSize times below it; the oldest is reused when all show.
  engine::Ref<engine::Text> numberTemplate;
  int numberPoolSize = 12;
  float numberSeconds = 0.7f;
  float numberRise = 70.f;         // pixels over numberSeconds
  float numberPopScale = 1.5f;     // size at the hit, shrinking to 1 over numberPopSeconds
  float numberPopSeconds = 0.12f;
  float numberFadeShare = 0.4f;    // the last share of numberSeconds fades out
  float numberAbove = 0.4f;        // world units above the struck body's top (clear of its health bar)
  engine::Color enemyNumberColor = engine::Color(1.f, 0.88f, 0.3f, 1.f);
  engine::Color monsterNumberColor = engine::Color(1.f, 0.23f, 0.19f, 1.f);
  float monsterNumberScale = 1.3f;  // the player's own hurts stand out in a crowd
  float minShownDamage = 0.5f;     // smaller hurts (lava's steady burn) show neither

  static HitFeedback* get();

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void OnHurt(Stickman* fighter, float amount);
  static void DamageLabel(float amount, char (&out)[16]);
  int activeNumbers() const;

 private:
  struct Number {
    engine::Ref<engine::Text> text;
    engine::Vector3 world;
    float age = 0.f;
    float scale = 1.f;
    bool active = false;
  };
  std::vector<engine::Ref<engine::ParticleSystem>> sparks_;
  std::vector<Number> numbers_;
  size_t nextNumber_ = 0;
  void Place(Number& n);
};
