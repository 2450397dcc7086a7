/*
 * Gives attackable things their shared behaviour: leaving the level's target list, destroying
 * themselves and playing effect copies. Leaving the list and destroying the object are separate
 * calls, both also exposed by name to content.
 */
#include "game/common/PlayerTarget.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"

ENGINE_DEFINE_COMPONENT(PlayerTarget) {
  f.Field("deathParticles", &PlayerTarget::deathParticles)
      .Field("scoreParticles", &PlayerTarget::scoreParticles)
      .Field("hitsToDestroy", &PlayerTarget::hitsToDestroy)
      .Field("OnPlayerTargetHit", &PlayerTarget::OnPlayerTargetHit)
      .Method("RemoveFromTargets", &PlayerTarget::RemoveFromTargets)
      .Method("DestroySelf", &PlayerTarget::DestroySelf);
}

void PlayerTarget::OnContact(engine::Collider*) {}

void PlayerTarget::RemoveFromTargets() {
  LevelView* level = GameManager::Level();
  if (!level) return;
  // Matches by address, so duplicate entries for this object go too and other targets stay.
  std::erase_if(level->playerTargets, [this](const engine::Ref<PlayerTarget>& t) { return t.get() == this; });
}

void PlayerTarget::DestroySelf() { engine::Destroy(gameObject()); }

void PlayerTarget::PlayEffect(engine::GameObject* effect, const engine::Vector3& at) {
  if (!effect) return;
  engine::GameObject* fx = engine::Instantiate(effect, at, effect->transform()->rotation());
  if (!fx) return;
  // The copy is switched on before its particle systems are played, so a template kept inactive
  // still shows.
  fx->SetActive(true);
  for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
}
