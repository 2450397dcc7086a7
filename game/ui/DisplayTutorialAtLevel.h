// A colour handed out as a gift: on its level, a locked colour button beside this component is shaken and
// then unlocked for free, with its own particles or a flash, and a short note. Once unlocked it stays so (stored), so the
// gift comes once.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine
class ColorButton;

// API
//   level                      the shown level number of the gift (content)
//   unlockParticles, unlockFlash, giftNote   played / flashed over the button / shown beside the strip when
//                              the colour unlocks (content; each may be unset). A canvas draws no particles,
//                              so on the drawing screen the flash (an image that grows and fades) stands in.
//   Show()                     the gift at once, if the colour is still locked and no gift runs
//   displayingTuto             a gift runs or ran in this scene
class DisplayTutorialAtLevel : public engine::Behaviour {
  ENGINE_COMPONENT(DisplayTutorialAtLevel, engine::Behaviour)
 public:
  static constexpr float kWaitSeconds = 0.75f;   // before the shake, and between shake and unlock
  static constexpr float kShakeSeconds = 0.75f;
  static constexpr float kNoteSeconds = 2.f;
  static constexpr float kFlashSeconds = 0.45f;
  static constexpr float kFlashScale = 2.f;

  int level = 0;
  bool displayingTuto = false;
  engine::Ref<ColorButton> cButton;
  engine::Ref<engine::ParticleSystem> unlockParticles;
  engine::Ref<engine::Image> unlockFlash;
  engine::Ref<engine::GameObject> giftNote;

  // After the colour button's own start, which reads its lock state.
  void Start() override;
  void Show();

 private:
  engine::Routine Gift();
  void Flash();
  void ShowNote();
};
