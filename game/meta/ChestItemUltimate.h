// One chest of the chest screen: closed with a padlock until a key opens it, then showing its prize (coins, a
// weapon icon or a colour). As a coins button it is where a coin prize's coins fly from.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/common/ICoinsButton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct PrizeEntry;

// API
//   OnChestPress()                    the chest's tap: asks the chest screen above it to open it
//   ShowReward(prize)                 closed art off, the prize on: coins amount, or the item's icon
//   chestOpened, buttonCurrency       opened already; the coins it pays
//   ICoinsButton: GetCoinPosition (the coins panel), GetCurrency (buttonCurrency), DisableButton (nothing)
class ChestItemUltimate : public engine::Behaviour, public ICoinsButton {
  ENGINE_COMPONENT(ChestItemUltimate, engine::Behaviour)
 public:
  engine::Ref<engine::Image> backgroundBG, chestImage, lockImage;
  engine::Ref<engine::GameObject> rewardContent, coinsPanel, skinPanel;
  engine::Ref<engine::Text> coinsAmountText, skinLabel;
  engine::Ref<engine::Image> skinIcon;
  bool chestOpened = false;
  int buttonCurrency = 0;

  void OnChestPress();
  void ShowReward(const PrizeEntry& prize);
  void SetCurrency(int total) { buttonCurrency = total; }
  void SetInteractable(bool on);

  engine::Transform* GetCoinPosition() override;
  int GetCurrency() override { return buttonCurrency; }
  void DisableButton() override {}
};
