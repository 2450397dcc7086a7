/*
 * Replaces the crate's ending with a delayed random drop: EndSequence locks the box and starts a
 * routine that waits, spawns and finishes.
 */
#include "game/rewards/RandomBoxController.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"

ENGINE_DEFINE_COMPONENT(RandomBoxController) { f.Field("posibleContent", &RandomBoxController::posibleContent); }

void RandomBoxController::EndSequence(float delay) {
  if (bursting_) return;
  // Set before the wait, so a second call during the delay cannot drop twice.
  bursting_ = true;
  hittable = false;
  StartRoutine(DropAfter(delay));
}

engine::Routine RandomBoxController::DropAfter(float delay) {
  if (delay > 0.f) co_await engine::Wait::Seconds(delay);
  if (!posibleContent.empty()) {
    engine::GameObject* pick = posibleContent[engine::Random::Range(0, static_cast<int>(posibleContent.size()))].get();
    if (pick)
      if (engine::GameObject* drop = engine::Instantiate(pick, transform()->position(), pick->transform()->rotation()))
        drop->SetActive(true);
  }
  // Reached with or without a drop, including for an empty slot.
  Finish();
}
