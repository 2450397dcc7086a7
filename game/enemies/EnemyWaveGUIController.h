// The HUD's wave countdown: the wave label ("WAVE n" or "FINAL WAVE"), whole seconds left with a suffix, a
// draining fill, a red pulse in the last seconds, and one OnTimeFinished report per countdown. The countdown
// runs on real time, so it ends even while the game is paused.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// API
//   StartWatch(seconds, wave, isFinalWave)   a new countdown; shows the panel, label and white counter
//   HideWaveIncoming()                       after 0.3 s the panel shrinks over 0.3 s and hides
//   ShowEnemyWaveIncoming()                  shows the panel (grows from zero) unless it is shown
//   UpdateCounterText()                      the counter and fill (every frame); reports the end once
//   UpdateWaveLabel()                        the label, with a short pulse of the pill
//   ActivateLastSecondsEffect()              the counter pulses red for ever
class EnemyWaveGUIController : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyWaveGUIController, engine::Behaviour)
 public:
  static constexpr float kShowSeconds = 0.3f;
  static constexpr float kHideDelay = 0.3f;
  static constexpr float kHideSeconds = 0.3f;
  static constexpr float kRedPulseSeconds = 0.4f;
  static constexpr int kLastSeconds = 4;
  static constexpr float kLabelPulse = 0.3f;
  static constexpr float kLabelPulseSeconds = 0.1f;

  engine::Ref<engine::GameObject> globalPanel;
  engine::Ref<engine::Text> waveLabelText;
  engine::Ref<engine::Text> counterText;
  engine::Ref<engine::Image> fillImage;
  float totalSeconds = 100.f;
  engine::SceneEvent<> OnTimeFinished;
  bool newTime = false;
  std::string postString = "s";
  bool isFinalWave = false;
  int currentWave = 0;

  void Awake() override;
  void Update() override;

  void StartWatch(float totalSeconds, int currentWave, bool isFinalWave);
  void HideWaveIncoming();
  void ShowEnemyWaveIncoming();
  void UpdateCounterText();
  void UpdateWaveLabel();
  void ActivateLastSecondsEffect();

  // Seconds left of the running countdown (real time); the full length before any.
  float Remaining() const;

 private:
  bool hasChrono_ = false;       // the stopwatch exists once the first countdown starts
  float chronoStart_ = 0.f;      // real time when it was last reset
  engine::Tween tweener_;        // the last-seconds pulse, while it runs
  engine::Tween panelTween_;
  engine::Vector3 panelScale_ = engine::Vector3::one();  // the panel's own size, taken when it wakes
};
