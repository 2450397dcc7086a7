#include "game/ui/HudResults.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/ZelvoJoystick.h"
#include "game/enemies/EnemyWaveGUIController.h"
#include "game/common/Shown.h"
#include "game/fx/FxManager.h"
#include "game/rewards/NoThanksController.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/ProgressBarController.h"
#include "game/ui/UIManager.h"
#include "game/studio/AutoLocalizedText.h"

using engine::GameObject;
using engine::Prefs;

namespace {
// An unearned star stays in place, pale, so the player sees what a cleaner win would bring.
constexpr engine::Color kStarLit{1.f, 0.824f, 0.247f, 1.f};
constexpr engine::Color kStarUnlit{0.78f, 0.78f, 0.84f, 1.f};
constexpr const char* kHealthLeftName = "HealthLeft";  // the caption below the stars, not a star

bool DisablePellwickSDK() { return ServicesManager::GameSettings().disablePellwickSDK; }
}  // namespace

void HudResults::Show(bool win) {
  UIManager& h = hud_;
  if (!DisablePellwickSDK() && h.fingerTexTutorial) {
    engine::Ref<GameObject> held = h.fingerTexTutorial;
    engine::Tweens::Scale(held->transform(), 0.f, UIManager::kTweenSeconds).OnComplete([held] {
      if (held) held->SetActive(false);
    });
  }
  SetShown(h.pauseButton, false);
  SetShown(h.tapToStartPanel, false);
  // The wave pill belongs to the fight: left up, it shows dimmed behind the results card.
  if (EnemyWaveGUIController* waves = h.enemyWaveGUIController.get()) SetShown(waves->globalPanel, false);
  if (engine::Image* fader = h.backgroundFader.get()) {
    const float alpha = fader->color.a > 0.f ? fader->color.a : 1.f;
    fader->color = fader->color.WithAlpha(0.f);
    SetShown(fader->gameObject(), true);
    engine::UiTweens::Fade(fader, alpha, UIManager::kFaderSeconds);
  }
  if (ZelvoJoystick* joystick = GameObject::FindObjectOfType<ZelvoJoystick>()) SetShown(joystick->gameObject(), false);
  if (win) {
    if (FxManager* fx = FxManager::get()) fx->MakeConfettiShower();
    ChestKeyCheck();
    if (ProgressBarController* bar = GameObject::FindObjectOfType<ProgressBarController>(true))
      SetShown(bar->gameObject(), false);
  } else {
    SetShown(h.loseResultsPanel, true);
    if (auto* header = h.loseHeader ? dynamic_cast<engine::RectTransform*>(h.loseHeader->transform()) : nullptr)
      engine::UiTweens::AnchorPosY(header, UIManager::kLoseHeaderFromY, UIManager::kTweenSeconds).From();
    h.KillFingerAnimation();
  }
  h.HideDamagePanel();
}

void HudResults::ChestKeyCheck() {
  if (Prefs::GetInt(PrefKeys::CurrentKeys, 0) < UIManager::kChestKeys) {
    WinSequence();
    return;
  }
  // The chest screen closes into the win sequence, with or without the ad SDK. Without a chest screen in the
  // scene the win panel comes at once, so that a level never ends on an empty screen.
  engine::Ref<UIManager> hud(&hud_);
  // The results helper lives as long as its HUD.
  if (hud_.openChestPanel && hud_.openChestPanel([hud, self = this] {
        if (hud) self->WinSequence();
      }))
    return;
  WinSequence();
}

void HudResults::WinSequence() {
  if (hud_.showKeys) hud_.showKeys(Prefs::GetInt(PrefKeys::CurrentKeys, 0));
  hud_.StartRoutine(WinPanelAfterDelay());
}

engine::Routine HudResults::WinPanelAfterDelay() {
  co_await engine::Wait::Seconds(UIManager::kWinPanelDelay);
  UIManager& h = hud_;
  SetShown(h.winResultsPanel, true);
  SetShown(h.restartButton, false);
  SetShown(h.hudRestartButton, false);
  SetShown(h.rewardMultiplierButton, true);
  SetShown(h.rewardButton, true);
  if (h.rewardButton)
    if (auto* plain = h.rewardButton->GetComponent<NoThanksController>()) plain->ShowButton();
  SetShown(h.winHeader, true);
  LightStars();
}

int HudResults::StarsFor(float healthLeft) {
  if (healthLeft > 2.f / 3.f) return 3;
  return healthLeft > 1.f / 3.f ? 2 : 1;
}

int HudResults::HealthLeftPercent(float healthLeft) {
  return static_cast<int>(std::lround(std::clamp(healthLeft, 0.f, 1.f) * 100.f));
}

void HudResults::LightStars() {
  if (!hud_.winHeader) return;
  float left = 1.f;
  if (auto* monster = GameObject::FindObjectOfType<StickmanDefender>())
    if (monster->maxHealth > 0.f) left = monster->health / monster->maxHealth;
  const int lit = StarsFor(left);
  engine::Transform* row = hud_.winHeader->transform();
  int star = 0;
  for (int i = 0; i < row->childCount(); ++i) {
    GameObject* child = row->GetChild(i)->gameObject();
    if (child->name() == kHealthLeftName) continue;
    if (auto* image = child->GetComponent<engine::Image>()) image->color = star++ < lit ? kStarLit : kStarUnlit;
  }
  // The stars' reason, under them: the share of health the monster kept.
  if (engine::Transform* caption = row->Find(std::string(kHealthLeftName) + "/Text"))
    if (auto* text = caption->gameObject()->GetComponent<engine::Text>())
      ZelvoGames::AutoLocalizedText::Show(text, "HEALTH_LEFT", {std::to_string(HealthLeftPercent(left))},
                                          "{0}% HEALTH LEFT");
}
