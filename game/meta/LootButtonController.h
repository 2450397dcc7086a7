// The boss loot screen's coins button: the coins it pays and where they fly from.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/common/ICoinsButton.h"

// API (ICoinsButton)
//   GetCoinPosition()   hides the moneyPosition marker; the coins start at the button itself
//   GetCurrency()       totalMoney
//   DisableButton()     the first button under it stops taking taps
class LootButtonController : public engine::Behaviour, public ICoinsButton {
  ENGINE_COMPONENT(LootButtonController, engine::Behaviour)
 public:
  int totalMoney = 0;
  engine::Ref<engine::GameObject> moneyPosition;

  engine::Transform* GetCoinPosition() override;
  int GetCurrency() override { return totalMoney; }
  void DisableButton() override;
};
