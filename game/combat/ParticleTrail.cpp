#include "game/combat/ParticleTrail.h"

#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/FxManager.h"

ENGINE_DEFINE_COMPONENT(ParticleTrail) {
  f.Field("particleTrailTime", &ParticleTrail::particleTrailTime)
      .Field("particleDropPeriod", &ParticleTrail::particleDropPeriod)
      .Field("particlePrefab", &ParticleTrail::particlePrefab)
      .Field("trailOnStart", &ParticleTrail::trailOnStart)
      .Method("SetParticleTrail", &ParticleTrail::SetParticleTrail);
}

void ParticleTrail::Start() {
  if (trailOnStart) SetParticleTrail();
}

void ParticleTrail::SetParticleTrail() { StartRoutine(Drop()); }

engine::Routine ParticleTrail::Drop() {
  if (particleDropPeriod <= 0.f) co_return;  // would never end
  // Counted in whole drops so that float steps do not add an eleventh.
  const int drops = static_cast<int>(particleTrailTime / particleDropPeriod + 0.5f);
  for (int i = 0; i < drops; ++i) {
    if (particlePrefab) {
      engine::GameObject* fx = engine::Instantiate(particlePrefab.get(), transform()->position(), engine::Quaternion::identity());
      if (fx) {
        fx->SetActive(true);
        const auto systems = fx->GetComponentsInChildren<engine::ParticleSystem>(true);
        bool loops = false;
        for (auto* ps : systems) loops = loops || ps->looping;
        // A one-shot effect would otherwise stay for the whole level; anything else is the author's to end.
        if (!systems.empty() && !loops) engine::Destroy(fx, FxManager::LifetimeOf(fx) + 0.1f);
      }
    }
    co_await engine::Wait::Seconds(particleDropPeriod);
  }
}
