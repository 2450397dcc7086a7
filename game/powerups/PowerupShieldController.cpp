#include "game/powerups/PowerupShieldController.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"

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
  float longest = 0.f;
  for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true))
    longest = std::max(longest, ps->startDelay + ps->duration + ps->startLifetime.max);
  return longest;
}
}  // namespace

void PowerupShieldController::OnCollisionEnter(const engine::Collision& collision) {
  engine::Debug::Log("Powerup colliding");
  if (currentlyExpanding) return;
  engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  engine::Debug::Log("Collided with " + (other ? other->name() : std::string()));
  StartExpansion();
}

void PowerupShieldController::StartExpansion() {
  if (currentlyExpanding) return;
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

  if (engine::GameObject* b = bubble.get()) {
    for (auto* ps : b->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
    const engine::Vector3 rest = b->transform()->localScale();
    engine::Tweens::Scale(b->transform(), expansionShieldScale, expansionShieldTime).OnComplete([bubble, rest] {
      engine::GameObject* g = bubble.get();
      if (!g) return;
      for (auto* ps : g->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(false, true);
      g->transform()->setLocalScale(rest);
      g->SetActive(false);
    });
  }
  // Out and back: the sphere's push shoves what stands in it away.
  engine::Tweens::Scale(transform(), maxExpansiveRadius, expansiveWaveDuration)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::Linear);

  co_await engine::Wait::Seconds(std::max(expansionCooldown, 2.f * expansiveWaveDuration));
  currentlyExpanding = false;
}
