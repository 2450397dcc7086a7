/*
 * Turns a touch on the shield sphere into a timed wave. Trigger and collision contacts both end in
 * Touched, which calls StartExpansion, and that starts the Expansion routine: charge, wave and
 * bubble, knock-back, then a wait. currentlyExpanding is set for that whole span, so touches
 * during the charge or the cooldown are dropped. PlayCopy supplies the particle copies, and
 * PushOut finds and hits the fighters.
 */
#include "game/powerups/PowerupShieldController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Stickman.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(PowerupShieldController) {
  f.Field("expansionWaveParticles", &PowerupShieldController::expansionWaveParticles)
      .Field("maxExpansiveRadius", &PowerupShieldController::maxExpansiveRadius)
      .Field("expansiveWaveDuration", &PowerupShieldController::expansiveWaveDuration)
      .Field("expansionCooldown", &PowerupShieldController::expansionCooldown)
      .Field("loadingExpansionWaveParticles", &PowerupShieldController::loadingExpansionWaveParticles)
      .Field("expansionShield", &PowerupShieldController::expansionShield)
      .Field("loadingTime", &PowerupShieldController::loadingTime)
      .Field("expansionShieldScale", &PowerupShieldController::expansionShieldScale)
      .Field("expansionShieldTime", &PowerupShieldController::expansionShieldTime)
      .Method("StartExpansion", &PowerupShieldController::StartExpansion);
}

namespace {
// Longest a copy of `go`'s particle systems can show something after it starts.
float Lifetime(engine::GameObject* go) {
  // Takes the longest of the systems, not their sum: 0.2 delay + 1 duration + 0.5 lifetime gives
  // 1.7, and beside one of 0 + 2 + 1 the result is 3. Without particle systems it is 0.
  float longest = 0.f;
  for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true))
    longest = std::max(longest, ps->startDelay + ps->duration + ps->startLifetime.max);
  return longest;
}
}  // namespace

void PowerupShieldController::OnTriggerEnter(engine::Collider* other) {
  // Triggers are passed over, so only solid colliders count. The body's object is preferred to the
  // collider's own, so a fighter built of several colliders is logged under one name.
  if (other && !other->isTrigger) Touched(other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject());
}

void PowerupShieldController::OnCollisionEnter(const engine::Collision& collision) { Touched(collision.gameObject); }

void PowerupShieldController::Touched(engine::GameObject* other) {
  engine::Debug::Log("Powerup colliding");
  if (currentlyExpanding) return;
  engine::Debug::Log("Collided with " + (other ? other->name() : std::string()));
  StartExpansion();
}

void PowerupShieldController::PushOut() {
  StickmanDefender* wearer = GetComponentInParent<StickmanDefender>();
  const engine::Vector3 at = transform()->position();
  float reach = maxExpansiveRadius;
  if (auto* sphere = GetComponent<engine::SphereCollider>()) {
    // The reach follows the sphere's largest world axis, whatever its sign: a maxExpansiveRadius
    // of 2, a radius of 0.5 and a scale of (1, -3, 2) give 2 * 0.5 * 3 = 3.
    const engine::Vector3 s = transform()->lossyScale();
    reach *= sphere->radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  }
  std::vector<engine::Ref<Stickman>> hit;
  for (engine::Collider* c : engine::Physics::OverlapSphere(at, reach)) {
    auto* fighter = c ? c->GetComponentInParent<Stickman>() : nullptr;
    if (!fighter || fighter == wearer) continue;
    // A fighter with several colliders turns up several times in the overlap; it is kept once so
    // that it is knocked back once.
    if (std::none_of(hit.begin(), hit.end(), [&](const engine::Ref<Stickman>& h) { return h.get() == fighter; }))
      hit.emplace_back(fighter);
  }
  // Without a wearer the push comes from the sphere itself. The fighters are held as Refs and
  // tested again in the loop, since one hit may remove another.
  engine::Transform* from = wearer ? wearer->transform() : transform();
  for (auto& f : hit)
    if (f) f->DisplayDamageEffects(from);
}

void PowerupShieldController::StartExpansion() {
  if (currentlyExpanding) return;
  // Set before the routine starts, so a second contact cannot start another wave beside it.
  currentlyExpanding = true;
  StartRoutine(Expansion());
}

engine::GameObject* PowerupShieldController::PlayCopy(engine::GameObject* templ, engine::Transform* parent) {
  if (!templ) return nullptr;
  engine::GameObject* fx = engine::Instantiate(templ, transform()->position(), templ->transform()->rotation(), parent);
  if (!fx) return nullptr;
  fx->SetActive(true);
  for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
  // A looping template would stay for good: it goes with the monster instead.
  const float life = Lifetime(fx);
  // A copy without particle systems has a life of 0 and gets no timed removal; it lasts as long as
  // its parent.
  if (life > 0.f) engine::Destroy(fx, life);
  return fx;
}

engine::Routine PowerupShieldController::Expansion() {
  PlayCopy(loadingExpansionWaveParticles.get(), transform());
  if (loadingTime > 0.f) co_await engine::Wait::Seconds(loadingTime);

  // The wave stays where it was sent while the monster walks on.
  if (engine::GameObject* wave = PlayCopy(expansionWaveParticles.get(), transform()))
    wave->transform()->SetParent(transform()->parent(), true);
  engine::Ref<engine::GameObject> bubble = expansionShield;
  if (bubble) bubble->SetActive(true);
  co_await engine::Wait::NextFrame();

  // The bubble may have been destroyed during the frame's wait, so it is fetched again through the
  // Ref.
  if (engine::GameObject* b = bubble.get()) {
    for (auto* ps : b->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
    // The resting scale is saved before the tween changes it and put back at the end, so the next
    // wave's bubble starts from the same size.
    const engine::Vector3 rest = b->transform()->localScale();
    engine::Tweens::Scale(b->transform(), expansionShieldScale, expansionShieldTime).OnComplete([bubble, rest] {
      engine::GameObject* g = bubble.get();
      if (!g) return;
      for (auto* ps : g->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(false, true);
      g->transform()->setLocalScale(rest);
      g->SetActive(false);
    });
  }
  // Out and back.
  PushOut();
  // Started after PushOut, which measures the sphere's current scale and would reach too far if
  // the sphere were already growing.
  engine::Tweens::Scale(transform(), maxExpansiveRadius, expansiveWaveDuration)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::Linear);

  // The two loops take twice expansiveWaveDuration, and the wait is never shorter: at 0.03 with no
  // cooldown it lasts 0.06 s, with a cooldown of 1 it lasts 1 s. A new wave thus does not start on
  // a sphere still changing size.
  co_await engine::Wait::Seconds(std::max(expansionCooldown, 2.f * expansiveWaveDuration));
  currentlyExpanding = false;
}
