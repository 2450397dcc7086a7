/*
 * Lets the player pick up a key once per level and remembers it across attempts. Start compares
 * the stored level with the shown one to reset the record or hide the key, and OnTriggerEnter
 * writes that record.
 */
#include "game/meta/ChestKey.h"

#include "engine/content/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/StickmanDefender.h"
#include "game/flow/GameManager.h"
#include "game/meta/KeyPanelController.h"
#include "game/studio/PrefKeys.h"
#include "game/fx/SoundCues.h"

ENGINE_DEFINE_COMPONENT(ChestKey) { f.Field("spawnParticles", &ChestKey::spawnParticles); }

using engine::Prefs;

void ChestKey::Start() {
  if (const int layer = engine::LayerMask::NameToLayer(kLayer); layer >= 0) gameObject()->setLayer(layer);
  const int level = GameManager::ShownLevel();
  // A key taken on level 4 stores 4 and 1: replaying 4 hides it, while level 5 stores 5 and 0 and
  // leaves it visible. With nothing stored, the default counts as the same level and nothing is
  // written.
  if (Prefs::GetInt(PrefKeys::CurrentKeyCatchedLevel, level) != level) {
    Prefs::SetInt(PrefKeys::CurrentKeyCatchedLevel, level);
    Prefs::SetInt(PrefKeys::CurrentKeyAlreadyCatched, 0);
  } else if (Prefs::GetInt(PrefKeys::CurrentKeyAlreadyCatched, 0) == 1) {
    gameObject()->SetActive(false);
  }
}

void ChestKey::OnTriggerEnter(engine::Collider* other) {
  if (taken_ || !other || !other->gameObject()->GetComponentInParent<StickmanDefender>(true)) return;
  // Set first, so a second collider of the same defender cannot add another key.
  taken_ = true;
  if (spawnParticles)
    if (engine::GameObject* fx = engine::Instantiate(spawnParticles.get(), transform()->position(),
                                                     spawnParticles->transform()->rotation()))
      for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
  const int level = GameManager::ShownLevel();
  Prefs::SetInt(PrefKeys::CurrentKeys, Prefs::GetInt(PrefKeys::CurrentKeys, 0) + 1);
  if (KeyPanelController* panel = KeyPanelController::get()) panel->UnlockKey();
  Prefs::SetInt(PrefKeys::CurrentKeyAlreadyCatched, 1);
  // Start may have left the level unstored. Without this write the next level would default to
  // itself, find the taken flag and hide its own key.
  Prefs::SetInt(PrefKeys::CurrentKeyCatchedLevel, level);
  engine::Haptics::Play(engine::HapticKind::Medium);
  SoundCues::Fire("KeyPickup");
  gameObject()->SetActive(false);
}
