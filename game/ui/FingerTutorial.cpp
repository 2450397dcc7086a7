#include "game/ui/FingerTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/common/Shown.h"
#include "game/ui/UIManager.h"

using engine::Vector3;

void FingerTutorial::Activate() {
  if (deactivateFingerTutorial_) return;
  fingerAnimationActive_ = true;
  UIManager& h = hud_;
  if (h.fingerTexTutorial && !h.fingerTexTutorial->activeSelf()) {
    h.fingerTexTutorial->SetActive(true);
    engine::Transform* t = h.fingerTexTutorial->transform();
    const Vector3 scale = t->localScale() == Vector3::zero() ? Vector3::one() : t->localScale();
    t->setLocalScale(Vector3::zero());
    engine::Tweens::Scale(t, scale, UIManager::kTweenSeconds);
  }
  if (h.fingerAnimation && !h.fingerAnimation->activeSelf()) {
    h.fingerAnimation->SetActive(true);
    fingerWatch_ = h.StartRoutine(Watch());
  }
}

engine::Routine FingerTutorial::Watch() {
  // Cleared every frame: the finger stays up exactly as long as someone asks for it every frame.
  while (true) {
    co_await engine::Wait::NextFrame();
    if (!fingerAnimationActive_) break;
    fingerAnimationActive_ = false;
  }
  // The hint goes with the finger: left up, it stood over the rest of the level and peeked out of the results.
  SetShown(hud_.fingerAnimation, false);
  SetShown(hud_.fingerTexTutorial, false);
}

void FingerTutorial::Kill() {
  deactivateFingerTutorial_ = true;
  fingerAnimationActive_ = false;
  hud_.StopRoutine(fingerWatch_);
  SetShown(hud_.fingerAnimation, false);
  SetShown(hud_.fingerTexTutorial, false);
}
