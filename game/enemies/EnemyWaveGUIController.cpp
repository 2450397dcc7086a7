/*
 * Runs the wave countdown and its panel. StartWatch resets the clock and arms the finish report;
 * each Update then recomputes the time left from real time and refreshes text and fill, so no
 * error adds up over frames. Two tween handles carry state between calls: tweener_ is the red
 * pulse of the counter, panelTween_ the growing or shrinking of the panel.
 */
#include "game/enemies/EnemyWaveGUIController.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/studio/AutoLocalizedText.h"

using engine::Color;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(EnemyWaveGUIController) {
  f.Field("globalPanel", &EnemyWaveGUIController::globalPanel)
      .Field("waveLabelText", &EnemyWaveGUIController::waveLabelText)
      .Field("counterText", &EnemyWaveGUIController::counterText)
      .Field("fillImage", &EnemyWaveGUIController::fillImage)
      .Field("totalSeconds", &EnemyWaveGUIController::totalSeconds)
      .Field("OnTimeFinished", &EnemyWaveGUIController::OnTimeFinished)
      .Field("postString", &EnemyWaveGUIController::postString)
      .Method("HideWaveIncoming", &EnemyWaveGUIController::HideWaveIncoming)
      .Method("ShowEnemyWaveIncoming", &EnemyWaveGUIController::ShowEnemyWaveIncoming);
}

// Taken before showing or hiding changes the scale, because both animate it through zero and need
// the authored size to return to.
void EnemyWaveGUIController::Awake() {
  if (globalPanel) panelScale_ = globalPanel->transform()->localScale();
}

void EnemyWaveGUIController::Update() { UpdateCounterText(); }

// Goes below zero once time is up; the callers of the value clamp it for display. A 30 second
// countdown started at real time 100 has 18 left at 112.
float EnemyWaveGUIController::Remaining() const {
  if (!hasChrono_) return totalSeconds;
  return totalSeconds - (engine::Time::realtimeSinceStartup() - chronoStart_);
}

void EnemyWaveGUIController::StartWatch(float seconds, int wave, bool finalWave) {
  totalSeconds = seconds;
  hasChrono_ = true;
  chronoStart_ = engine::Time::realtimeSinceStartup();
  UpdateCounterText();
  // Comes before the label update, which skips its pulse when it sees the panel growing.
  ShowEnemyWaveIncoming();
  currentWave = wave;
  // Arms the single finish report; even a countdown of zero seconds gets its report at the next
  // counter update.
  newTime = true;
  isFinalWave = finalWave;
  UpdateWaveLabel();
  // The old pulse must end before the colour is set to white, or it would go on tinting the
  // counter. The emptied handle lets the last seconds start a new pulse.
  if (tweener_) tweener_.Kill(true);
  tweener_ = engine::Tween();
  if (counterText) counterText->color = Color::white();
}

void EnemyWaveGUIController::UpdateCounterText() {
  if (!hasChrono_) return;
  const float remaining = Remaining();
  // The cast drops the fraction, so the pulse starts just below 5 seconds: at 4.7 the cast gives 4
  // while the text, which rounds, shows 5. The handle check stops a new pulse from starting every
  // frame.
  if (static_cast<int>(remaining) == kLastSeconds && !(tweener_ && tweener_.IsActive())) ActivateLastSecondsEffect();
  if (remaining <= 0.f && newTime) {
    // Cleared before the event, so a listener that calls StartWatch arms the next countdown
    // without having it undone here.
    newTime = false;
    OnTimeFinished.Invoke();
  }
  if (counterText) {
    const long shown = std::lround(std::max(remaining, 0.f));  // halves away from zero
    // A unit after the number is the localised seconds sign.
    if (postString.empty()) counterText->text = std::to_string(shown);
    else ZelvoGames::AutoLocalizedText::Show(counterText.get(), "SECONDS_N", {std::to_string(shown)}, "{0}" + postString);
  }
  // A total of zero would divide by zero, so the fill is then left alone; 25 seconds left of 100
  // fill a quarter.
  if (fillImage && totalSeconds > 0.f) fillImage->fillAmount = std::clamp(remaining / totalSeconds, 0.f, 1.f);
}

void EnemyWaveGUIController::ActivateLastSecondsEffect() {
  if (!counterText) return;
  // Loops without end between the current colour and red; the next StartWatch stops it.
  tweener_ = engine::UiTweens::ColorTo(counterText.get(), Color(1.f, 0.f, 0.f, 1.f), kRedPulseSeconds)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetEase(engine::Ease::Linear);
}

void EnemyWaveGUIController::UpdateWaveLabel() {
  if (isFinalWave) ZelvoGames::AutoLocalizedText::Show(waveLabelText.get(), "FINAL_WAVE", {}, "FINAL WAVE");
  else ZelvoGames::AutoLocalizedText::Show(waveLabelText.get(), "WAVE_N", {std::to_string(currentWave + 1)}, "WAVE {0}");
  // The pill pulses, not this full-screen object: scaled about the screen's centre it threw the pill off the
  // top for the pulse. A pill still growing in needs no pulse on top.
  engine::GameObject* panel = globalPanel.get();
  if (!panel || (panelTween_ && panelTween_.IsActive())) return;
  engine::Transform* t = panel->transform();
  // Finishes any tween still on the panel and restores the authored size, so repeated pulses do
  // not add up.
  engine::Tweens::Complete(t);
  t->setLocalScale(panelScale_);
  // The offset is relative: a panel of scale 1 grows to 1.3 in 0.1 s and returns in another 0.1 s.
  engine::Tweens::Scale(t, Vector3::one() * kLabelPulse, kLabelPulseSeconds)
      .SetRelative()
      .SetLoops(2, engine::LoopType::Yoyo);
}

void EnemyWaveGUIController::ShowEnemyWaveIncoming() {
  engine::GameObject* panel = globalPanel.get();
  if (!panel || panel->activeSelf()) return;
  if (panelTween_) panelTween_.Kill();
  panel->SetActive(true);
  engine::Transform* t = panel->transform();
  t->setLocalScale(Vector3::zero());
  panelTween_ = engine::Tweens::Scale(t, panelScale_, kShowSeconds);
}

void EnemyWaveGUIController::HideWaveIncoming() {
  engine::GameObject* panel = globalPanel.get();
  if (!panel) return;
  // Drops a running show or hide first, so that two tweens don't drive the same scale.
  if (panelTween_) panelTween_.Kill();
  // The callback holds a reference it checks, as the panel may be destroyed before the tween
  // completes.
  engine::Ref<engine::GameObject> ref(panel);
  panelTween_ = engine::Tweens::Scale(panel->transform(), Vector3::zero(), kHideSeconds)
                    .SetDelay(kHideDelay)
                    .OnComplete([ref] {
                      if (auto* p = ref.get()) p->SetActive(false);
                    });
}
