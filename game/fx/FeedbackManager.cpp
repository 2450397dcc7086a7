/*
 * Counts quick successive kills and animates a text for the running chain. The addKillCount event
 * of EnemyLinks reaches AddKillCount, which compares timeSinceLastCombo, advanced in Update, with
 * minTimeToCombo and then resets it. A combo of 1 creates a text and keeps it in lastComboText;
 * higher combos reuse that text through RefreshComboMessage. Both ways end in ShakeThenShrink,
 * which takes the message out of view by scaling it to zero.
 */
#include "game/fx/FeedbackManager.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneSingleton.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyLinks.h"
#include "game/flow/GameManager.h"
#include "game/fx/SoundCues.h"
#include "game/studio/AutoLocalizedText.h"

ENGINE_DEFINE_COMPONENT(FeedbackManager) {
  f.Field("comboMessagePrefab", &FeedbackManager::comboMessagePrefab)
      .Field("minTimeToCombo", &FeedbackManager::minTimeToCombo)
      .Field("comboPositions", &FeedbackManager::comboPositions)
      .Field("comboMessageDuration", &FeedbackManager::comboMessageDuration)
      .Field("colorByMilestone", &FeedbackManager::colorByMilestone)
      .Field("milestoneInterval", &FeedbackManager::milestoneInterval)
      .Method("AddKillCount", &FeedbackManager::AddKillCount)
      .Method("RefreshComboMessage", &FeedbackManager::RefreshComboMessage);
}

FeedbackManager* FeedbackManager::get() { return engine::SceneSingleton<FeedbackManager>::Get(true); }

void FeedbackManager::Awake() {
  engine::SceneSingleton<FeedbackManager>::Set(this);
  mainCamera = engine::Camera::main();
  killLink_ = EnemyLinks::get().addKillCount.Subscribe([this] { AddKillCount(); });
}

void FeedbackManager::OnDestroy() {
  engine::SceneSingleton<FeedbackManager>::Clear(this);
}

void FeedbackManager::Update() {
  GameManager* gm = GameManager::get();
  if (gm && gm->currentState == GameState::Playing) timeSinceLastCombo += engine::Time::deltaTime();
}

// Counts the whole intervals passed, held at the last colour: with interval 3 and 4 colours, combo
// 2 gives 0, combo 7 gives 2 and combo 15 gives 3 instead of 5. A zero interval gives 0, which
// avoids a division by zero. With no colours the 0 is not a valid index, so the caller must check
// for an empty list first.
int FeedbackManager::MilestoneColorIndex(int combo, int interval, int colorCount) {
  if (colorCount <= 0 || interval <= 0) return 0;
  return std::clamp(combo / interval, 0, colorCount - 1);
}

void FeedbackManager::AddKillCount() {
  // With a limit of 1 s, kills at 0, 0.5, 1 and 3 s leave currentCombo at 0, 1, 2 and 0: the kill
  // that opens a chain is not counted.
  if (timeSinceLastCombo < minTimeToCombo) {
    ++currentCombo;
    if (milestoneInterval > 0 && currentCombo % milestoneInterval == 0) SoundCues::Fire("ComboMilestone");
    if (currentCombo > 1) {
      RefreshComboMessage();
    } else if (currentCombo == 1 && !comboPositions.empty()) {
      const int pick = engine::Random::Range(0, static_cast<int>(comboPositions.size()));
      const engine::Vector2 at = comboPositions[static_cast<size_t>(pick)];
      MakeNewComboMessage(engine::Vector3(at.x, at.y, 0.f));
    }
  } else {
    currentCombo = 0;
  }
  timeSinceLastCombo = 0.f;
}

void FeedbackManager::MakeNewComboMessage(engine::Vector3 screenPosition) {
  if (!comboMessagePrefab) return;
  const engine::Vector3 pixel(screenPosition.x * static_cast<float>(engine::Screen::width()),
                              screenPosition.y * static_cast<float>(engine::Screen::height()), 0.f);
  engine::Transform* templ = comboMessagePrefab->transform();
  engine::GameObject* copy =
      engine::Instantiate(comboMessagePrefab->gameObject(), templ->position(), templ->rotation(), transform());
  auto* text = copy ? copy->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  lastComboText = text;
  ZelvoGames::AutoLocalizedText::Show(text, "COMBO_N", {std::to_string(currentCombo)}, "Combo x{0}");
  copy->SetActive(true);
  engine::Transform* t = copy->transform();
  t->setPosition(engine::Vector3(pixel.x, pixel.y, t->position().z));
  // Leans by screen half: x 0.75 turns by -15 degrees, x 0.25 by +15.
  t->setLocalEulerAngles(engine::Vector3(0.f, 0.f, screenPosition.x > 0.5f ? -kTiltDegrees : kTiltDegrees));
  // Read before the scale is set to zero, since this is the size the pop grows to.
  const engine::Vector3 ownScale = t->localScale();
  t->setLocalScale(engine::Vector3::zero());
  engine::Tweens::Scale(t, ownScale, kPopSeconds).SetEase(engine::Ease::OutBack);
  ShakeThenShrink(text, kNewShakeStrength);
}

void FeedbackManager::RefreshComboMessage() {
  engine::Text* text = lastComboText.get();
  if (!text) return;
  if (!colorByMilestone.empty())
    text->color = colorByMilestone[static_cast<size_t>(
        MilestoneColorIndex(currentCombo, milestoneInterval, static_cast<int>(colorByMilestone.size())))];
  ZelvoGames::AutoLocalizedText::Show(text, "COMBO_N", {std::to_string(currentCombo)}, "Combo x{0}");
  engine::Transform* t = text->transform();
  // A shrink still waiting from the last showing would otherwise hide the refreshed message.
  engine::Tweens::Kill(t);
  // The target is a fixed 1, because the present scale may be part-way through a tween.
  engine::Tweens::Scale(t, 1.f, kPopSeconds).SetEase(engine::Ease::OutBack);
  ShakeThenShrink(text, kRefreshShakeStrength);
}

void FeedbackManager::ShakeThenShrink(engine::Text* text, float strength) {
  engine::Transform* t = text->transform();
  const float linger = comboMessageDuration;
  // With the default comboMessageDuration, the shake takes 0.5 s, the message lingers 0.5 s and
  // shrinks in 0.15 s, so it is gone after 1.15 s.
  engine::Tweens::ShakePosition(t, kShakeSeconds, strength, 10, 90.f, true).OnComplete([t, linger] {
    engine::Tweens::Scale(t, 0.f, kPopSeconds).SetDelay(linger);
  });
}
