/*
 * Makes the monster grow for a while, with a camera shake and narrower water colliders. Growth is
 * relative and currentSizeIncrement holds the sum of the running increments, so several of these
 * can overlap: each takes back its own share, and the last one to end stops the shake and widens
 * the water.
 */
#include "game/powerups/PowerupSize.h"

#include "engine/content/Fields.h"
#include "engine/tween/Tweens.h"
#include "game/combat/CameraController.h"
#include "game/combat/StickmanDefender.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"

ENGINE_DEFINE_COMPONENT(PowerupSize) { f.Field("sizeIncrement", &PowerupSize::sizeIncrement); }

namespace {
// Being relative, the tween adds to each axis: by 0.5 takes a scale of 1 to 1.5, and by -0.5 takes
// it back.
void Grow(engine::Transform* t, float by) {
  engine::Tweens::Scale(t, engine::Vector3(by, by, by), PowerupSize::kGrowSeconds)
      .SetRelative()
      .SetEase(engine::Ease::OutBack);
}
}  // namespace

// A giant's aura sits at its feet, not at its body's centre.
void PowerupSize::InstantiateWearParticles() {
  if (!powerParticles || !character || instatiatedParticles) return;
  instatiatedParticles = engine::Instantiate(powerParticles.get(), character->transform()->position(),
                                             powerParticles->transform()->rotation(), character->transform());
  if (instatiatedParticles) instatiatedParticles->SetActive(true);
}

void PowerupSize::ApplyEffects() {
  // The base call also creates the aura, through the override above.
  Powerup::ApplyEffects();
  if (!character) return;
  Grow(character->transform(), sizeIncrement);
  character->currentSizeIncrement += sizeIncrement;
  if (CameraController* cam = CameraController::get()) cam->MakePlayGroundShake();
  if (LevelView* level = GameManager::Level()) level->ShrinkWaterColliders();
}

void PowerupSize::StopEffects() {
  // Taken before BaseStop resets it; a giant stopped in the queue added nothing, so it must
  // subtract nothing.
  const bool wasApplied = applied();
  StickmanDefender* monster = character.get();
  if (wasApplied && monster) {
    monster->currentSizeIncrement -= sizeIncrement;
    // With two increments of 0.5 the sum is 1; the first stop leaves 0.5 and the shake goes on,
    // the second leaves 0 and ends it.
    if (monster->currentSizeIncrement <= 0.f)
      if (CameraController* cam = CameraController::get()) cam->StopPlaygroundShake();
  }
  BaseStop();
  if (!wasApplied || !monster) return;
  Grow(monster->transform(), -sizeIncrement);
  // The water stays narrow while another giant power-up still runs.
  if (monster->currentSizeIncrement <= 0.f)
    if (LevelView* level = GameManager::Level()) level->ExpandWaterColliders();
}
