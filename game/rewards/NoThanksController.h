// The results screen's plain reward button: pays the level's reward alone. It fades in a few seconds after the
// results appear, so that the multiplier button is seen first; a tap claims its coins through the HUD.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/common/ICoinsButton.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

// API
//   ICoinsButton: GetCoinPosition() coinPlaceholder, GetCurrency() totalMoney, DisableButton() its first button
//   ShowButton()   shows it with the level's reward; fades in after `delay`, tappable from the text fade's start
//   OnNoThanksPressed()   the tap: ClaimCoins(this)
class NoThanksController : public engine::Behaviour, public ICoinsButton {
  ENGINE_COMPONENT(NoThanksController, engine::Behaviour)
 public:
  engine::Ref<engine::Text> moneyText;
  int totalMoney = 0;
  float fadeTime = 0.3f;
  float delay = 3.f;
  engine::Ref<engine::Transform> coinPlaceholder;
  engine::Ref<engine::Button> button;

  void Awake() override;
  void Start() override;

  engine::Transform* GetCoinPosition() override;
  int GetCurrency() override { return totalMoney; }
  void DisableButton() override;

  void ShowButton();
  void OnNoThanksPressed();

 private:
  bool shown_ = false;
  engine::Subscription tap_;
};
