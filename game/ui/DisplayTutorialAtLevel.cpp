/*
 * Gives away a locked colour as a timed sequence. Start, on the matching level, or a direct call
 * to Show leads to Gift, which scrolls to the button, shakes it, unlocks it and then starts the
 * flash and the note. Gift sets displayingTuto as it begins and leaves it set, so later calls to
 * Show are turned away.
 */
#include "game/ui/DisplayTutorialAtLevel.h"

#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/common/IFocusableShop.h"
#include "game/flow/GameManager.h"
#include "game/shop/ColorButton.h"

ENGINE_DEFINE_COMPONENT(DisplayTutorialAtLevel) {
  f.Field("level", &DisplayTutorialAtLevel::level)
      .Field("unlockParticles", &DisplayTutorialAtLevel::unlockParticles)
      .Field("unlockFlash", &DisplayTutorialAtLevel::unlockFlash)
      .Field("giftNote", &DisplayTutorialAtLevel::giftNote)
      .Method("Show", &DisplayTutorialAtLevel::Show);
}

void DisplayTutorialAtLevel::Start() {
  cButton = GetComponent<ColorButton>();
  if (GameManager::ShownLevel() == level) Show();
}

void DisplayTutorialAtLevel::Show() {
  // Show is public and also registered as a method, so it may run before Start has looked up the
  // button.
  if (!cButton) cButton = GetComponent<ColorButton>();
  if (displayingTuto || !cButton || !cButton->IsItemLocked()) return;
  StartRoutine(Gift());
}

engine::Routine DisplayTutorialAtLevel::Gift() {
  displayingTuto = true;
  // The strip scrolls so that the player sees the colour that is given.
  if (auto* shop = GetComponentInParent<IFocusableShop>(true)) shop->FocusOnButton(cButton.get());
  co_await engine::Wait::Seconds(kWaitSeconds);
  engine::Tweens::ShakeScale(transform(), kShakeSeconds, 1.f, 20, 90.f, true);
  // This wait is as long as the shake, so the unlock comes as the shake ends, 0.75 + 0.75 = 1.5
  // seconds after the gift began.
  co_await engine::Wait::Seconds(kWaitSeconds);
  // Bought meanwhile: nothing left to give.
  if (!cButton || !cButton->IsItemLocked()) co_return;
  if (unlockParticles) unlockParticles->Play();
  cButton->Unlock(true);
  Flash();
  ShowNote();
  // The note stays for 2 seconds, which includes the quarter second it takes to grow in.
  co_await engine::Wait::Seconds(kNoteSeconds);
  if (giftNote) giftNote->SetActive(false);
}

// Over the button, outside the strip's mask: grows and fades out.
void DisplayTutorialAtLevel::Flash() {
  if (!unlockFlash) return;
  engine::Transform* t = unlockFlash->transform();
  // The tweens below leave the image enlarged and fully transparent, so place, scale and alpha are
  // set afresh before it is shown.
  t->setPosition(transform()->position());
  t->setLocalScale(engine::Vector3::one());
  engine::Color c = unlockFlash->color;
  c.a = 1.f;
  unlockFlash->color = c;
  unlockFlash->gameObject()->SetActive(true);
  engine::Tweens::Scale(t, engine::Vector3::one() * kFlashScale, kFlashSeconds).SetEase(engine::Ease::OutQuad);
  // The callback keeps its own reference and checks it, since the image may be gone by the time
  // the fade ends.
  engine::UiTweens::Fade(unlockFlash.get(), 0.f, kFlashSeconds).OnComplete([flash = unlockFlash] {
    if (flash) flash->gameObject()->SetActive(false);
  });
}

// Beside the strip at the colour's height.
void DisplayTutorialAtLevel::ShowNote() {
  if (!giftNote) return;
  engine::Transform* note = giftNote->transform();
  const engine::Vector3 at = note->position();
  note->setPosition({at.x, transform()->position().y, at.z});
  giftNote->SetActive(true);
  // Starts from nothing so that the tween can pop it in; OutBack goes slightly past full size
  // before settling.
  note->setLocalScale(engine::Vector3::zero());
  engine::Tweens::Scale(note, engine::Vector3::one(), 0.25f).SetEase(engine::Ease::OutBack);
}
