/*
 * Fills in the plain reward, fades the button in after a delay and passes a tap on to the HUD.
 * Start hides the object unless ShowButton has already run. ShowButton keeps the button off until
 * the first text starts to fade, or turns it on at once when there is no text.
 */
#include "game/rewards/NoThanksController.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/rewards/RewardedButtonLook.h"
#include "game/ui/UIManager.h"

ENGINE_DEFINE_COMPONENT(NoThanksController) {
  f.Field("moneyText", &NoThanksController::moneyText)
      .Field("totalMoney", &NoThanksController::totalMoney)
      .Field("fadeTime", &NoThanksController::fadeTime)
      .Field("delay", &NoThanksController::delay)
      .Field("coinPlaceholder", &NoThanksController::coinPlaceholder)
      .Field("button", &NoThanksController::button)
      .Method("ShowButton", &NoThanksController::ShowButton)
      .Method("OnNoThanksPressed", &NoThanksController::OnNoThanksPressed);
}

void NoThanksController::Awake() {
  if (button) tap_ = button->onClick.Subscribe([this] { OnNoThanksPressed(); });
}

void NoThanksController::Start() {
  // Hidden until the results screen shows it (which may come first, in the frame it was activated).
  if (!shown_) gameObject()->SetActive(false);
}

engine::Transform* NoThanksController::GetCoinPosition() {
  return coinPlaceholder ? coinPlaceholder.get() : transform();
}

void NoThanksController::DisableButton() {
  if (auto* first = GetComponentInChildren<engine::Button>(true)) first->interactable = false;
}

void NoThanksController::ShowButton() {
  // Set before the activation below, because a Start that runs afterwards would hide the object
  // again if it still found the flag false.
  shown_ = true;
  if (LevelView* level = GameManager::Level()) totalMoney = level->levelReward;
  if (moneyText) moneyText->text = "+" + std::to_string(totalMoney);
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (button) button->setEnabled(false);
  // The callback holds this reference instead of `this` and tests it, since the button may be gone
  // when the delay ends.
  engine::Ref<engine::Button> held = button;
  auto fadeIn = [&](engine::Graphic* g, bool enablesButton) {
    auto fade = RewardedButtonLook::FadeIn(g, fadeTime).SetDelay(delay);
    if (enablesButton)
      fade.OnStart([held] {
        if (held) held->setEnabled(true);
      });
  };
  for (auto* image : GetComponentsInChildren<engine::Image>(true)) fadeIn(image, false);
  bool first = true;
  // Only the first text's fade turns the button on; with a delay of 3 s and a fade of 0.3 s, that
  // is at about 3 s, with full opacity near 3.3 s.
  for (auto* text : GetComponentsInChildren<engine::Text>(true)) {
    fadeIn(text, first);
    first = false;
  }
  // No text to fade: the button comes with the images.
  if (first && button) button->setEnabled(true);
}

void NoThanksController::OnNoThanksPressed() {
  if (UIManager* hud = UIManager::get()) hud->ClaimCoins(this);
}
