/*
 * Keeps a fighter's health, its bars and its blinking in step, and takes it through death. Damage
 * normally enters by GetDamage, which applies the shields and the fighter's own effects before
 * DecreaseHealth changes the number, and DecreaseHealth calls Die at zero or below. Update and the
 * RegainHealth routine refill health after a quiet spell, sharing a counter and two flags that a
 * hit resets. Blinking is guarded by blockedBlinking, which stays set while colour tweens run.
 */
#include "game/combat/Stickman.h"

#include <memory>

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/TweenManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderable.h"
#include "engine/tween/Tweens.h"
#include "game/combat/BlinkParts.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/HealthBarControllerUI.h"
#include "game/combat/StickmanDefender.h"
#include "game/fx/SoundCues.h"

using engine::Color;
using engine::Ref;

ENGINE_DEFINE_COMPONENT(Stickman) {
  f.Field("health", &Stickman::health)
      .Field("healthBarController", &Stickman::healthBarController)
      .Field("usesUIHealthBar", &Stickman::usesUIHealthBar)
      .Field("regeneratesHealth", &Stickman::regeneratesHealth)
      .Field("maxHealth", &Stickman::maxHealth)
      .Field("healthRegenerationCounter", &Stickman::healthRegenerationCounter)
      .Field("regainHealthPeriod", &Stickman::regainHealthPeriod)
      .Field("regainHealthUnitDelay", &Stickman::regainHealthUnitDelay)
      .Field("regainHealthAvaliable", &Stickman::regainHealthAvaliable)
      .Field("attack", &Stickman::attack)
      .Field("attackCooldown", &Stickman::attackCooldown)
      .Field("deathParticles", &Stickman::deathParticles)
      .Field("deathScore", &Stickman::deathScore)
      .Field("soundKind", &Stickman::soundKind)
      .Field("isDead", &Stickman::isDead)
      .Field("invincible", &Stickman::invincible)
      .Field("OnStickmanDeath", &Stickman::OnStickmanDeath)
      .Field("targetColor", &Stickman::targetColor)
      .Method("ResetHealth", &Stickman::ResetHealth)
      .Method("DecreaseHealth", &Stickman::DecreaseHealth)
      .Method("IncreaseHealth", &Stickman::IncreaseHealth)
      .Method("Die", &Stickman::Die)
      .Method("StopBlinking", &Stickman::StopBlinking);
}

namespace {
constexpr const char* kBlinkProperties[] = {"_Color", "_MainColor"};
}

void Stickman::Awake() {
  // Hurts arrive from contact callbacks, inside the runtime's walk over its services: make the services a
  // hurt uses (blink tweens, haptics) now, not in the middle of that walk.
  auto* rt = engine::Runtime::Current();
  rt->GetService<engine::TweenManager>();
  rt->GetService<engine::Haptics>();
}

void Stickman::Start() {
  // The starting health defines the maximum, replacing a maxHealth loaded from the scene.
  maxHealth = health;
  if (healthBarController) healthBarController->SetHealth(maxHealth);
  if (usesUIHealthBar)
    if (auto* ui = UIHealthBar()) ui->SetHealth(health);
}

// The counter measures time since the last hit or the last regained unit. Once it passes
// regainHealthPeriod a refill is allowed, and the active flag keeps a second routine from running
// beside the first.
void Stickman::Update() {
  if (!regeneratesHealth) return;
  healthRegenerationCounter += engine::Time::deltaTime();
  if (healthRegenerationCounter > regainHealthPeriod) {
    regainHealthAvaliable = true;
    healthRegenerationCounter = 0.f;
    if (!regainHealthSequenceActive) regeneration_ = StartRoutine(RegainHealth());
  }
}

// Refills one unit per regainHealthUnitDelay, counting in whole units: from 7 with a maximum of
// 10, i runs through 7, 8 and 9 and three units are added. A hit clears regainHealthAvaliable,
// which is read after each wait and ends the refill.
engine::Routine Stickman::RegainHealth() {
  regainHealthSequenceActive = true;
  int i = static_cast<int>(health);
  while (maxHealth > static_cast<float>(i)) {
    health += 1.f;
    // The bars have no call for going up here; a negative decrease raises them.
    if (healthBarController) healthBarController->DecreaseHealth(-1.f);
    if (usesUIHealthBar)
      if (auto* ui = UIHealthBar()) ui->DecreaseHealth(-1.f);
    healthRegenerationCounter = 0.f;
    co_await engine::Wait::Seconds(regainHealthUnitDelay);
    if (!regainHealthAvaliable) break;
    ++i;
  }
  regainHealthSequenceActive = false;
}

// A finder installed in CombatLinks takes precedence; otherwise the scene is searched, inactive
// objects included.
HealthBarControllerUI* Stickman::UIHealthBar() const {
  auto& links = CombatLinks::get();
  if (links.uiHealthBar) return links.uiHealthBar();
  return engine::GameObject::FindObjectOfType<HealthBarControllerUI>(true);
}

void Stickman::DecreaseHealth(float decrease) {
  // A dead fighter takes no more damage, which also keeps Die from running twice through here.
  if (isDead) return;
  health -= decrease;
  // Listeners hear of real losses only, and before the blink, the bars and a possible death.
  if (decrease > 0.f)
    if (auto& hurt = CombatLinks::get().onHurt) hurt(this, decrease);
  MakeBlinkEffects(targetColor, kBlinkSeconds, 1, false);
  if (healthBarController) healthBarController->DecreaseHealth(decrease);
  if (usesUIHealthBar)
    if (auto* ui = UIHealthBar()) ui->DecreaseHealth(decrease);
  if (health <= 0.f) Die();
  // Regeneration has to wait a full quiet period again after each hit.
  if (regeneratesHealth) {
    regainHealthAvaliable = false;
    healthRegenerationCounter = 0.f;
  }
}

void Stickman::IncreaseHealth(float increment) {
  if (isDead) return;
  health += increment;
  if (healthBarController) healthBarController->DecreaseHealth(-increment);
  if (usesUIHealthBar)
    if (auto* ui = UIHealthBar()) ui->DecreaseHealth(-increment);
}

void Stickman::ResetHealth() {
  health = maxHealth;
  if (healthBarController) healthBarController->ResetHealth();
  regainHealthSequenceActive = false;
}

// The effects come first, so a subclass can react to the attacker while the fighter still has its
// old health.
void Stickman::GetDamage(float decrease, engine::Transform* attackerTransform) {
  if (invincible || IsDamageShielded()) return;
  DisplayDamageEffects(attackerTransform);
  DecreaseHealth(decrease);
}

void Stickman::DisplayDamageEffects(engine::Transform*) {}

void Stickman::GetProjectileHit(engine::Transform*) { DecreaseHealth(1.f); }

const std::string& Stickman::SoundKind() const {
  // The result is a reference, so the fallback for a missing component type needs storage that
  // outlives the call.
  static const std::string kNone;
  if (!soundKind.empty()) return soundKind;
  const engine::ComponentType* type = componentType();
  return type ? type->name : kNone;
}

// The order matters: isDead is set first, so damage dealt by a listener is ignored, and disposal
// comes last, because the listeners, the manager and the spawned effects still use the object and
// its position.
void Stickman::Die() {
  isDead = true;
  OnStickmanDeath.Invoke();
  if (!dynamic_cast<StickmanDefender*>(this)) SoundCues::Fire("EnemyDeath", SoundKind());
  NotifyDeath();
  const engine::Vector3 at = transform()->position();
  if (deathParticles) {
    engine::Instantiate(deathParticles.get(), at, engine::Quaternion::identity());
  } else {
    engine::Debug::LogWarning("Stickman " + gameObject()->name() + " has no deathParticles");
  }
  if (deathScore) engine::Instantiate(deathScore.get(), at, deathScore->transform()->rotation());
  DisposeAfterDeath();
}

void Stickman::DisposeAfterDeath() { engine::Destroy(gameObject()); }

void Stickman::MakeBlinkEffects() { MakeBlinkEffects(targetColor, kBlinkSeconds, 1, false); }

void Stickman::KillBlinkTweens(bool complete) {
  for (engine::Renderable* r : BlinkParts::Of(gameObject())) {
    engine::Tweens::Kill(r, complete);
  }
}

// Tweens each matching colour of each blinking part to blinkingColor and back. While a blink runs,
// further requests are dropped unless they override it; an override first completes the running
// tweens, so the new ones start from the true colours and not from a half-blended one.
void Stickman::MakeBlinkEffects(Color blinkingColor, float timeToBlink, int blinkTimes, bool overrideCurrentBlinking) {
  if (overrideCurrentBlinking) {
    KillBlinkTweens(true);
    blockedBlinking = false;
  } else if (blockedBlinking) {
    return;
  }
  blockedBlinking = true;
  Ref<Stickman> self(this);
  int started = 0;
  for (engine::Renderable* r : BlinkParts::Of(gameObject())) {
    Ref<engine::Renderable> renderer(r);
    std::vector<engine::Material*> materials = r->materials();
    for (size_t m = 0; m < materials.size(); ++m) {
      for (const char* property : kBlinkProperties) {
        engine::Material* mat = materials[m];
        // Checked per property, so a material with both colours gets two tweens and one with
        // neither gets none.
        if (!mat->HasProperty(property) || mat->GetColor(property).a <= kMinBlinkAlpha) continue;
        // The renderer owns its material copies: reach them through it, so a destroyed renderer ends the tween.
        auto get = [renderer, m, property]() -> Color {
          auto* rr = renderer.get();
          return rr ? rr->materials()[m]->GetColor(property) : Color();
        };
        auto set = [renderer, m, property](Color c) {
          if (auto* rr = renderer.get()) rr->materials()[m]->SetColor(property, c);
        };
        // Each blink takes two yoyo loops, out and back, so the count is even and the tween ends
        // on the colour it started from.
        engine::Tweens::To(get, set, blinkingColor, timeToBlink)
            .SetLoops(2 * blinkTimes, engine::LoopType::Yoyo)
            .SetTarget(r)
            .OnComplete([self] {
              if (auto* s = self.get()) s->blockedBlinking = false;
            });
        ++started;
      }
    }
  }
  // Nothing to blink (no coloured parts yet): stay free for the next hurt instead of blocking forever.
  if (started == 0) blockedBlinking = false;
}

// Completing the tweens, instead of just cutting them off, is what brings the colours back.
void Stickman::StopBlinking() { KillBlinkTweens(true); }
